/*
 * Matches the shelf to the stored chapter wins in one pass at start: entry i stands for chapter i
 * + 1, so discs[0] shows chapter 1.
 */
#include "items/GramophoneUI.hpp"

#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(GramophoneUI);

namespace {
constexpr const char* kUnknownTitle = "###";
}  // namespace

void GramophoneUI::reflect(gc::Fields<GramophoneUI>& f) {
  GC_FIELD(f, discs);
  GC_FIELD(f, discNames);
  GC_FIELD(f, discsTitles);
  GC_FIELD(f, description);
  GC_METHOD(f, Check);
}

void GramophoneUI::on_start() { Check(); }

void GramophoneUI::Check() {
  for (size_t i = 0; i < discs.size(); ++i) {
    const int chapter = static_cast<int>(i) + 1;
    const bool won = progress::chapter_won(chapter);
    if (discs[i]) discs[i]->set_active(won);
    // A won chapter that has no title in the list reads "###" as well.
    if (i < discNames.size() && discNames[i])
      discNames[i]->text = won && i < discsTitles.size() ? discsTitles[i] : kUnknownTitle;
  }
}
