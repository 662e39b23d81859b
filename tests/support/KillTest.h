#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"

namespace Norq::Testing {

// Runs body in a child process on an engine of its own whose store is the SQLite file at storePath,
// then kills the child with SIGKILL the moment body returns: nothing after the last store write of body
// runs, as when a player's phone dies right after a tap. Returns true when the child died by the kill
// (false when body crashed or exited on its own).
inline bool RunAndKillAfter(const std::string& storePath, const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        {
            Engine engine;
            auto backend = SqliteSettingsBackend::Open(storePath);
            if (!backend) _exit(3);
            SettingsStore::SetBackend(std::move(backend));
            body();
            kill(getpid(), SIGKILL);
        }
        _exit(4);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Opens the store file on the current engine, as the next start of the game does.
inline void OpenStore(const std::string& storePath) {
    auto backend = SqliteSettingsBackend::Open(storePath);
    ASSERT_TRUE(backend) << storePath;
    SettingsStore::SetBackend(std::move(backend));
}

}  // namespace Norq::Testing
