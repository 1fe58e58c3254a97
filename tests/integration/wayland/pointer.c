/* A pointer a test moves and clicks on a Wayland compositor, as a hand on a
 * mouse would: through wlroots' virtual pointer (sway) or KWin's fake input,
 * whichever the compositor offers. A headless compositor has no pointer of
 * its own, and panels only answer to input that comes through the seat.
 *
 * Reads commands from stdin, one a line, and answers "ok" on stdout once the
 * compositor has taken each (a round trip), so a script knows the event is in:
 *   move X Y     to that point of the layout (absolute)
 *   down B, up B press or release button B (1 left, 2 middle, 3 right)
 *   key K        press and release the key of evdev code K (KWin only: the
 *                virtual pointer has no keyboard)
 * Exits when stdin closes. Usage: pointer WIDTH HEIGHT (the layout's size).
 */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct zwlr_virtual_pointer_manager_v1 *wlr_manager;
static struct org_kde_kwin_fake_input *fake_input;
static uint32_t fake_input_version;

static void global_added(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                         uint32_t version)
{
    (void)data;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        wlr_manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3) {
        fake_input_version = version < 4 ? version : 4;
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fake_input_version);
    }
}

static void global_removed(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static uint32_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static uint32_t linux_button(int button)
{
    switch (button) {
    case 2: return BTN_MIDDLE;
    case 3: return BTN_RIGHT;
    default: return BTN_LEFT;
    }
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]);
    const uint32_t height = (uint32_t)atoi(argv[2]);
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);

    struct zwlr_virtual_pointer_v1 *wlr_pointer = NULL;
    if (wlr_manager) {
        wlr_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(wlr_manager, NULL);
    } else if (fake_input) {
        org_kde_kwin_fake_input_authenticate(fake_input, "pointer", "integration tests click the panel");
    } else {
        fprintf(stderr, "pointer: the compositor offers no virtual pointer nor fake input\n");
        return 1;
    }
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "pointer: the compositor refused the pointer\n");
        return 1;
    }
    printf("ok\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int x, y, button, key;
        if (sscanf(line, "move %d %d", &x, &y) == 2) {
            if (wlr_pointer) {
                zwlr_virtual_pointer_v1_motion_absolute(wlr_pointer, now_ms(), (uint32_t)x, (uint32_t)y, width,
                                                        height);
                zwlr_virtual_pointer_v1_frame(wlr_pointer);
            } else {
                org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_int(x),
                                                                wl_fixed_from_int(y));
            }
        } else if (sscanf(line, "down %d", &button) == 1 || sscanf(line, "up %d", &button) == 1) {
            const uint32_t state = line[0] == 'd' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
            if (wlr_pointer) {
                zwlr_virtual_pointer_v1_button(wlr_pointer, now_ms(), linux_button(button), state);
                zwlr_virtual_pointer_v1_frame(wlr_pointer);
            } else {
                org_kde_kwin_fake_input_button(fake_input, linux_button(button), state);
            }
        } else if (sscanf(line, "key %d", &key) == 1) {
            if (!fake_input || fake_input_version < 4) {
                fprintf(stderr, "pointer: the compositor offers no keyboard\n");
                return 1;
            }
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)key, WL_KEYBOARD_KEY_STATE_PRESSED);
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)key, WL_KEYBOARD_KEY_STATE_RELEASED);
        } else {
            fprintf(stderr, "pointer: unknown command %s", line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "pointer: the compositor closed the connection\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    if (wlr_pointer)
        zwlr_virtual_pointer_v1_destroy(wlr_pointer);
    wl_display_disconnect(display);
    return 0;
}
