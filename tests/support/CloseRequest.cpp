/*
 * Opens its own connection to the X server named by DISPLAY, looks up the two protocol atoms by
 * name, and sends the window a 32-bit client message whose first data word names WM_DELETE_WINDOW
 * and whose second is the current time. The connection lives only for this one call.
 */
#include "tests/support/CloseRequest.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

void sendCloseRequest(WId window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        // A missing reply yields XCB_ATOM_NONE, and free accepts the null pointer, so the lambda
        // always frees what it got.
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With propagation off and an empty event mask, the X server delivers the event to the client
    // that created the destination window.
    xcb_send_event(connection, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    // A round trip, so that the server has sent the message on before the connection ends.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}
