#pragma once
// Where the chapter's disc lies in the boss room. The room scene serves every chapter, so the
// spot holds every chapter's disc and lays the one of the chapter being played (the chapter
// banner's number) when the room starts.
#include <vector>

#include "platform/core/engine.hpp"

class ChapterDisc : public gc::Component {
 public:
  std::vector<gc::TemplateRef> discs;  // the world item of each chapter's disc, chapter 0 first
  gc::Ref<gc::GameObject> disc;        // the one laid

  void on_start() override;

  static void reflect(gc::Fields<ChapterDisc>& f);
};
