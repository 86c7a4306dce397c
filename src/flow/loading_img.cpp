/*
 * Sets the keep-alive flag once, when the component starts.
 */
#include "flow/loading_img.hpp"

GC_REGISTER_COMPONENT(loading_img);

void loading_img::on_start() { game_object().set_keep_alive(true); }
