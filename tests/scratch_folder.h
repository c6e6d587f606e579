#pragma once
// A fixture's own empty folder for each test, named after the test and the
// process so that parallel runs never share one, and removed after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

class ScratchFolder : public testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
#ifdef _WIN32
        const unsigned long process = ::GetCurrentProcessId();
#else
        const long process = ::getpid();
#endif
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have a slash in their names.
        std::string name = "orvenit-" + std::string(test->test_suite_name()) + "-" + std::to_string(process) + "-" +
                           test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // The names in the folder, sorted, in UTF-8.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::u8string name = e.path().filename().u8string();
            found.emplace_back(name.begin(), name.end());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};
