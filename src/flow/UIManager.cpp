/*
 * Marks its own object at start to survive scene changes.
 */
#include "flow/UIManager.hpp"

GC_REGISTER_COMPONENT(UIManager);

void UIManager::on_start() { game_object().set_keep_alive(true); }
