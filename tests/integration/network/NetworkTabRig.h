#pragma once

#include "history/HistoryRecorder.h"
#include "model/ConnectionResolver.h"
#include "model/NetworkProvider.h"
#include "tabs/network/NetworkTab.h"

#include <QTemporaryDir>

#include <memory>

namespace Dunmorra::Test {

// The Network tab on screen over a provider that reads the machine the
// options name (its root, its buses and tools), and a recorder over an empty
// history folder.
struct NetworkTabRig {
    explicit NetworkTabRig(const ConnectionResolver::Options& options)
        : provider(NetworkProvider::linuxReaders(options.root),
                   std::make_shared<const ConnectionResolver>(ConnectionResolver::linuxSources(options)))
    {
        tab.resize(900, 700);
        tab.show();
    }

    NetworkProvider provider;
    QTemporaryDir history;
    HistoryRecorder recorder{Clock::system(), history.path()};
    NetworkTab tab{provider, recorder};
};

} // namespace Dunmorra::Test
