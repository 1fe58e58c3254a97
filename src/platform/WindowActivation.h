#pragma once

#include <QString>

class QWindow;

namespace Dunmorra::Platform {

// Asks a Wayland compositor to bring a shown window forward with the focus,
// with the activation token a host gave for the user's click
// (xdg-activation). Without a token an application on Wayland cannot take
// the focus: the compositor decides. False where it could not be asked (not
// a Wayland client, no xdg-activation, an empty token, no surface yet).
bool activateWithToken(QWindow* window, const QString& token);

} // namespace Dunmorra::Platform
