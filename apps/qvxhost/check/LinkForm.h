#pragma once
// Whether an item's link can lead anywhere at all: empty links, and links whose form is broken
// (a web address without a host or with its scheme doubled, an e-mail link without an address).
// The designer marks the same problems in its link field as the author types.

#include "check/Finding.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace check
{
struct CLinkProblem
{
    EKind kind; // LinkEmpty or LinkMalformed
    std::string strWhat;
};

// The problem of a link, if it has one. Host actions and script links are judged elsewhere.
std::optional<CLinkProblem> LinkFormProblem(const std::string& strLink);

// Every item the page links from (the first two levels; a top-level item with sub-items only
// opens them) whose link is empty or malformed.
void CheckLinkForms(const nlohmann::ordered_json& widget, CFindings& out);
} // namespace check
