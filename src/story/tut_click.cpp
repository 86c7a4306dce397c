/*
 * Registers the click flag, which the tutorial polls; nothing here clears it.
 */
#include "story/tut_click.hpp"

GC_REGISTER_COMPONENT(tut_click);

void tut_click::reflect(gc::Fields<tut_click>& f) {
  GC_FIELD(f, clicked);
  GC_METHOD(f, Click);
}
