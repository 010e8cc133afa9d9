// A whole saver process on the fake platform: the platform, the saver's context, and a way to run
// Main until the program ends.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "process/BuildInfo.h"
#include "shell/Main.h"
#include "shell/Saver.h"
#include "support/FakePlatform.h"

namespace vorka::testing {

class SaverFixture : public ::testing::Test {
protected:
    fake::FakePlatform fake;
    shell::Saver saver{fake};
    shell::ModeHooks hooks;

    // A saver installed in /saver/ with sound off and no password.
    void Install() { Store("Path", "/saver/"); }
    void Store(const std::string& key, const std::string& value) {
        fake.setStore(process::AppName, process::Section, key, value);
    }

    // Runs Main; the exit code when the program ended, nothing when Main returned.
    std::optional<int> RunMain(const std::string& commandLine) {
        try {
            shell::Main(saver, commandLine, hooks);
        } catch (const fake::ProgramEnded& e) {
            return e.exitCode;
        }
        return std::nullopt;
    }
};

}  // namespace vorka::testing
