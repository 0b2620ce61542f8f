/*
 * Hands the line to the chat by event, with broadcast off.
 */
#include "match/hx_mp_debug.h"

#include "match/hx_mp_dev_events.h"

void hx_MPDebug::Log(const std::string& text) {
    hx_MPDevEvents::CHAT_MESSAGE.Send(text, false);
}
