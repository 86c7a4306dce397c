#pragma once
// A table of names that code and asset files share. Each name is listed once, in an X-macro:
//
//   #define GATECRAWL_TAGS(X) X(Player) X(gun_manager)
//   GC_NAME_TABLE(tags, GATECRAWL_TAGS)
//
// which gives `tags::Player` (the text "Player", usable wherever a string is) and `tags::all`
// (every name, for the test that checks the assets against the table). A misspelt constant
// fails to compile; a misspelt name in an asset fails that test.
#include <array>
#include <string_view>

#define GC_NAME_CONSTANT(name) inline constexpr char name[] = #name;
#define GC_NAME_ENTRY(name) std::string_view{#name},
#define GC_NAME_TABLE(table, LIST)                    \
  namespace table {                                   \
  LIST(GC_NAME_CONSTANT)                              \
  inline constexpr std::array all{LIST(GC_NAME_ENTRY)}; \
  }
