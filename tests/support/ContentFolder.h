#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Testing {

// A content folder of fixture files, written by the test and removed afterwards. Its own name is
// "content", so messages read "content/templates/x.json: ...".
class ContentFolder {
public:
    ContentFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = std::filesystem::temp_directory_path() / ("chestguard-" + std::to_string(::getpid()) + "-" +
                                                         info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(base);
        root = base / "content";
        std::filesystem::create_directories(root);
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes a file below the folder ("templates/stand.json").
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path base;
    std::filesystem::path root;
};

} // namespace Testing
