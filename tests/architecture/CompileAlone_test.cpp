// scripts/compile-alone.py run on builds made up here: which files it compiles
// on their own. In a build in batches, a file the build compiled with nothing
// ahead of it has passed already; in a build file by file, every file is
// checked, whatever the build compiled since.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CompileAloneAnswer {
    int rc = -1;
    std::string output;
};

// A folder of its own for one made-up build, gone with the test.
class MadeUpBuild {
public:
    MadeUpBuild()
    {
        std::string name = (fs::temp_directory_path() / "pelmar-compile-alone-XXXXXX").string();
        if (mkdtemp(name.data()))
            m_folder = name;
    }
    ~MadeUpBuild()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ignored);
    }
    MadeUpBuild(const MadeUpBuild&) = delete;
    MadeUpBuild& operator=(const MadeUpBuild&) = delete;

    bool Made() const { return !m_folder.empty(); }
    // A source file of the build, with its text.
    std::string Source(const std::string& name, const std::string& text) const
    {
        const fs::path path = m_folder / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The compile of source into object, as the build's list of commands
    // holds it; the object is built after the source's last change.
    void Compiles(const std::string& source, const std::string& object)
    {
        const fs::path built = m_folder / object;
        std::ofstream(built, std::ios::binary) << "object";
        fs::last_write_time(built, fs::last_write_time(source) + std::chrono::seconds(10));
        if (!m_commands.empty())
            m_commands += ",\n";
        m_commands += "{\"directory\": \"" + m_folder.string() + "\", \"command\": \"c++ -std=c++20 -c " + source +
                      " -o " + object + "\", \"file\": \"" + source + "\"}";
    }
    // compile-alone.py on this build.
    CompileAloneAnswer Check() const
    {
        std::ofstream(m_folder / "compile_commands.json", std::ios::binary) << "[\n" << m_commands << "\n]\n";
        const std::string command = "PELMAR_JOBS=1 python3 '" PELMAR_SOURCE_DIR "/scripts/compile-alone.py' '" +
                                    m_folder.string() + "' 2>&1";
        CompileAloneAnswer answer;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return answer;
        char chunk[4096];
        for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            answer.output.append(chunk, got);
        const int status = pclose(pipe);
        answer.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return answer;
    }

private:
    fs::path m_folder;
    std::string m_commands;
};

const char* const kSound = "int Sound() { return 1; }\n";
const char* const kForgetsItsInclude = "std::string Forgets() { return {}; }\n";

TEST(CompileAlone, ABuildFileByFileHasEveryFileChecked)
{
    MadeUpBuild build;
    ASSERT_TRUE(build.Made());
    build.Compiles(build.Source("sound.cpp", kSound), "sound.o");
    const std::string forgets = build.Source("forgets.cpp", kForgetsItsInclude);
    build.Compiles(forgets, "forgets.o");
    const CompileAloneAnswer answer = build.Check();
    EXPECT_EQ(answer.rc, 1) << answer.output;
    EXPECT_NE(answer.output.find("1 of 2 source files do not compile on their own"), std::string::npos)
        << answer.output;
    EXPECT_NE(answer.output.find("forgets.cpp"), std::string::npos) << answer.output;
}

TEST(CompileAlone, ABuildInBatchesHasTheFilesBehindTheFirstOfEachBatchChecked)
{
    // What each batch's files are; a batch's first file (and one in no
    // batch) the build compiled with nothing ahead of it.
    const struct {
        const char* what;
        std::vector<const char*> batch;
        const char* alone;
        int rc;
        const char* said;
    } cases[] = {
        {"all sound", {kSound, kSound}, kSound, 0,
         "All 3 source files compile on their own (2 of them, first in their batch or in none"},
        {"one forgets behind the first", {kSound, kForgetsItsInclude}, kSound, 1,
         "1 of 1 source files do not compile on their own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MadeUpBuild build;
        ASSERT_TRUE(build.Made());
        std::string batch;
        for (size_t i = 0; i < c.batch.size(); ++i)
            batch += "#include \"" + build.Source("batched" + std::to_string(i) + ".cpp", c.batch[i]) + "\"\n";
        build.Compiles(build.Source("Unity/unity_0_cxx.cxx", batch), "unity_0.o");
        build.Compiles(build.Source("alone.cpp", c.alone), "alone.o");
        const CompileAloneAnswer answer = build.Check();
        EXPECT_EQ(answer.rc, c.rc) << answer.output;
        EXPECT_NE(answer.output.find(c.said), std::string::npos) << answer.output;
    }
}

}  // namespace
