#pragma once
// The hub's gramophone screen, tag "gramophone": a shelf with one entry per chapter, shown
// once that chapter is won. The shelf is read from the store when the screen starts, that is
// each time the hub is loaded.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class GramophoneUI : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> discs;  // the shelf entries, chapter 1 first
  std::vector<gc::Ref<gc::Text>> discNames;    // the title label under each entry
  std::vector<std::string> discsTitles;        // what a won chapter's label reads
  std::vector<std::string> description;        // what the screen says of each disc

  void on_start() override;

  // Shows the entries of the won chapters with their titles; the others are hidden and their
  // labels read "###".
  void Check();

  static void reflect(gc::Fields<GramophoneUI>& f);
};
