#pragma once
// The chapter banner on the object tagged "Chapter": carries the chapter's number and name
// from the gate into the level and shows them when the level is released.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class chapterScript : public gc::Component {
 public:
  gc::Ref<gc::Text> chapterText;
  gc::Ref<gc::Text> chapterNameText;
  int cnum = 0;  // 1-based
  std::string cname;

  void ChapterAnim();
  void TurnOff();

  static void reflect(gc::Fields<chapterScript>& f);
};
