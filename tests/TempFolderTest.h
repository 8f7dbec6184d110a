#pragma once
// A fresh, empty temp folder per test (named after the process and the test), removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("quillo-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Whether any error line was written since Log::StartCapture().
    static bool CapturedAnError() {
        for (const auto& line : Log::Captured())
            if (line.isError) return true;
        return false;
    }

    std::filesystem::path folder;
};
