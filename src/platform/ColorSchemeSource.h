#pragma once

#include <QObject>

namespace Dunmorra::Platform {

// One place a desktop keeps its word on dark or light (a settings file of
// its own, its settings daemon, the settings portal). It says nothing until
// started, and tells each change of its word as changed().
class ColorSchemeSource : public QObject {
    Q_OBJECT
public:
    enum class Scheme { unknown, dark, light };

    using QObject::QObject;
    virtual void start() = 0;
    Scheme scheme() const { return m_scheme; }

Q_SIGNALS:
    void changed();

protected:
    void set(Scheme scheme)
    {
        if (scheme == m_scheme)
            return;
        m_scheme = scheme;
        Q_EMIT changed();
    }

private:
    Scheme m_scheme = Scheme::unknown;
};

} // namespace Dunmorra::Platform
