/*
 * Gathers the help once, as lists of term and text, and renders it either as plain text or as a
 * roff manual page, so the two cannot disagree. CollectHelp reads the command registry and the
 * install layout; PrintHelp and PrintManual only format what it returns. It has to be called after
 * start-up, when all commands have registered themselves. Text on its way to the manual goes
 * through RoffText, while plain help is printed as it is.
 */
#include "HelpText.h"

#include "Commands.h"

#include <algorithm>

namespace
{
// Pads each term to nWidth so that the texts line up. A longer term is not cut; it pushes its own
// text to the right.
void PrintEntries(std::FILE* out, const std::vector<CHelpEntry>& entries, int nWidth)
{
    for (const CHelpEntry& e : entries)
        std::fprintf(out, "  %-*s %s\n", nWidth, e.strTerm.c_str(), e.strText.c_str());
}

// Writes each entry as a tagged paragraph: .TP, the term in bold, then the text. Each goes on a
// line of its own because roff knows a request only at the start of a line.
void PrintManualSection(std::FILE* out, const char* pszTitle, const std::vector<CHelpEntry>& entries,
                        const char* pszIntro = nullptr)
{
    std::fprintf(out, ".SH %s\n", pszTitle);
    if (pszIntro)
        std::fprintf(out, "%s\n", RoffText(pszIntro).c_str());
    for (const CHelpEntry& e : entries)
        std::fprintf(out, ".TP\n.B %s\n%s\n", RoffText(e.strTerm).c_str(), RoffText(e.strText).c_str());
}
} // namespace

CHelpText CollectHelp()
{
    CHelpText help;
    help.strSummary = "edit, convert, preview and publish Tiervane menu widgets";
    // Commands register themselves in whatever order their files start up; the list is by name.
    for (const HostCommand& c : CommandRegistry())
        help.commands.push_back({c.strUsage, c.strSummary});
    // The term is the whole usage line, which starts with the command name. Characters are
    // compared by code, so "icon-svg FILE NAME" comes before "icons FONT [FILE]".
    std::sort(help.commands.begin(), help.commands.end(),
              [](const CHelpEntry& a, const CHelpEntry& b) { return a.strTerm < b.strTerm; });

    // Both folders are worked out by the install layout rather than spelled out here, so the
    // defaults shown follow it.
    const std::string strModuleDir = CInstallLayout::ModuleFolderFromProgram();
    const std::string strDataDir = CInstallLayout::DataFolderFromProgram();
    help.options = {
        {"--module PATH", "the module to load (default: Tiervane.uqvx beside qvxhost, else in " + strModuleDir + ")"},
        {"--assets DIR", "the front-end assets, laid out as in node_modules (default: " + strDataDir + ")"},
        {"--site-structure FILE.xml", "the site's pages: links to them in publish, the Select Page dialog in edit"},
        {"--publish-folder EXT=DIR", "publish files ending in .EXT into DIR (repeatable)"},
        {"--font-library DIR", "the icon font library folder (default: " + strDataDir + "/fontlib)"},
        {"--fontawesome-folder DIR",
         "the folder of the Font Awesome files (default: " + strDataDir + "/font-awesome/fonts)"},
        {"--rect WxH", "the widget rectangle in pixels (default 40x40)"},
    };
    help.environment = {
        {"TIERVANE_MODULE", "the module, where --module is not given"},
        {"TIERVANE_ASSETS", "the front-end assets, where --assets is not given"},
        {"TIERVANE_FONT_LIBRARY", "the font library, where --font-library is not given"},
        {"TIERVANE_FONTAWESOME", "the Font Awesome files, where --fontawesome-folder is not given"},
    };
    help.files = {
        {strModuleDir + "/Tiervane.uqvx", "the module (in a build tree: beside qvxhost)"},
        {strModuleDir + "/Tiervane.pdf", "the user guide, beside the module; the properties sheet's Help opens it"},
        {strDataDir, "jQuery, Font Awesome and the font library, published with the pages"},
    };
    return help;
}

// The stream is the caller's choice. Each list has its own column width, 44 for the commands
// because their terms are full usage lines.
void PrintHelp(const CHelpText& help, std::FILE* out)
{
    std::fprintf(out, "usage: qvxhost COMMAND [ARGS] [OPTIONS]\n\nqvxhost: %s, through the module's exported "
                      "interface.\n\ncommands:\n",
                 help.strSummary.c_str());
    PrintEntries(out, help.commands, 44);
    std::fprintf(out, "\noptions for every command:\n");
    PrintEntries(out, help.options, 26);
    std::fprintf(out, "\nenvironment:\n");
    PrintEntries(out, help.environment, 26);
    std::fprintf(out, "\nfiles, relative to the folder of qvxhost:\n");
    PrintEntries(out, help.files, 30);
}

void PrintManual(const CHelpText& help, std::FILE* out)
{
    // The fixed text carries its roff escapes already; only the summary, which is plain text, is
    // escaped here.
    std::fprintf(out, ".TH QVXHOST 1 \"\" \"Tiervane\" \"User Commands\"\n"
                      ".SH NAME\nqvxhost \\- %s\n"
                      ".SH SYNOPSIS\n.B qvxhost\n.I COMMAND\n[\\fIARGS\\fR] [\\fIOPTIONS\\fR]\n",
                 RoffText(help.strSummary).c_str());
    PrintManualSection(out, "COMMANDS", help.commands);
    PrintManualSection(out, "OPTIONS", help.options);
    PrintManualSection(out, "ENVIRONMENT", help.environment);
    PrintManualSection(out, "FILES", help.files, "Relative to the folder of qvxhost:");
}

// Escapes plain text for roff: ".a-b" becomes "\&.a\-b", and a backslash becomes "\e".
std::string RoffText(const std::string& strText)
{
    std::string out;
    bool bLineStart = true;
    for (char c : strText)
    {
        // A line starting with a dot or an apostrophe would be taken as a request and not printed.
        // The \& in front has no width, so it does no harm where the text ends up in mid-line, as
        // after .B.
        if (bLineStart && (c == '.' || c == '\''))
            out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        // A line break inside the text starts a new roff line, so the next character needs the
        // same check.
        bLineStart = c == '\n';
    }
    return out;
}
