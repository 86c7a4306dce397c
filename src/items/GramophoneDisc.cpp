#include "items/GramophoneDisc.hpp"

#include "common/tags.hpp"
#include "items/GramophoneUI.hpp"
#include "items/ListenButton.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "props/ToDestruct.hpp"

GC_REGISTER_COMPONENT(GramophoneDisc);

namespace {
constexpr float kPreviewScale = 0.4f;

// A picture of a shelf entry for the preview slot: its rectangle and its image, nothing that
// takes a click. An entry of a chapter not won is hidden, and so is its picture.
gc::GameObject* picture_of(const gc::GameObject& entry, gc::GameObject& slot) {
  gc::World& world = slot.world();
  gc::GameObject* copy = world.create_object(entry.name(), &slot);
  copy->set_layer(entry.layer());
  auto* rect = copy->add_component<gc::UiRect>();
  if (const auto* own = entry.get_component<gc::UiRect>()) rect->size = own->size;
  if (const auto* own = entry.get_component<gc::Image>()) {
    auto* image = copy->add_component<gc::Image>();
    image->sprite = own->sprite;
    image->color = own->color;
    image->keep_aspect = own->keep_aspect;
    image->raycast_target = false;
  }
  copy->set_active(entry.active_self());
  return copy;
}
}  // namespace

void GramophoneDisc::reflect(gc::Fields<GramophoneDisc>& f) {
  GC_FIELD(f, numOfDisc, {1, 9999});
  GC_FIELD(f, ImageOfSlot);
  GC_FIELD(f, DiscName);
  GC_FIELD(f, description);
  GC_FIELD(f, g);
  GC_FIELD(f, button);
  GC_METHOD(f, clickOnDisc);
}

void GramophoneDisc::find_parts() {
  if (!ImageOfSlot) ImageOfSlot = world().find_with_tag(tags::slot2);
  if (!g)
    if (gc::GameObject* screen = world().find_with_tag(tags::gramophone)) g = screen->get_component<GramophoneUI>();
}

void GramophoneDisc::on_start() { find_parts(); }

void GramophoneDisc::clickOnDisc() {
  find_parts();
  if (!g || !ImageOfSlot) return;
  const size_t i = static_cast<size_t>(numOfDisc - 1);
  // Only this screen's own preview goes: the shop's and the skill board's keep theirs.
  for (gc::GameObject* old : ImageOfSlot->children())
    if (old->get_component<ToDestruct>()) world().destroy(old);
  if (i < g->discs.size() && g->discs[i]) {
    gc::GameObject* preview = picture_of(*g->discs[i], *ImageOfSlot);
    preview->transform().set_local_scale({kPreviewScale, kPreviewScale, kPreviewScale});
    preview->add_component<ToDestruct>();
    preview->transform().set_local_position({0, 0, 0});
  }
  if (DiscName)
    if (auto* title = DiscName->get_component<gc::Text>())
      title->text = i < g->discNames.size() && g->discNames[i] ? g->discNames[i]->text : "";
  if (description) description->text = i < g->description.size() ? g->description[i] : "";
  if (button)
    if (auto* listen = button->get_component<ListenButton>()) listen->NumOfDiscToPlay = numOfDisc;
}
