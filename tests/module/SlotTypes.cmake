# The result and parameter types of the listed exports and slots, checked against the header while
# compiling: the virtual table shows order, names and parameters, but no result types.
set(slot_table ${CMAKE_CURRENT_LIST_DIR}/SlotTable.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${slot_table})
file(STRINGS ${slot_table} slot_lines REGEX "^(export|slot) ")
set(slot_checks "")
foreach(line IN LISTS slot_lines)
  if(line MATCHES "^export ([^ ]+) ([A-Za-z]+)(\\(.*\\))$")
    string(APPEND slot_checks
      "static_assert(std::is_same_v<decltype(&${CMAKE_MATCH_2}), ${CMAKE_MATCH_1} (*)${CMAKE_MATCH_3}>);\n"
      "static_assert(std::is_same_v<PFN_${CMAKE_MATCH_2}, ${CMAKE_MATCH_1} (*)${CMAKE_MATCH_3}>);\n")
  elseif(line MATCHES "^slot [0-9]+ ([^ ]+) ([A-Za-z]+)(\\(.*\\))$")
    string(APPEND slot_checks "static_assert(std::is_same_v<decltype(&CQuorvexExtension::${CMAKE_MATCH_2}), "
      "${CMAKE_MATCH_1} (CQuorvexExtension::*)${CMAKE_MATCH_3}>);\n")
  elseif(NOT line MATCHES "^slot 0 - ~")
    message(FATAL_ERROR "${slot_table}: cannot read the line: ${line}")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/SlotTypes.inc CONTENT "${slot_checks}")
target_include_directories(module_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
