#pragma once
// Every test program runs with its own settings and data folders, so no test
// reads or writes the settings of the user (or of CI's root account).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pelmar::test {

class IsolatedUserFolders {
public:
    IsolatedUserFolders()
    {
        std::string tmpl = "/tmp/pelmar-test-XXXXXX";
        if (!::mkdtemp(tmpl.data()))
            return;
        m_root = tmpl;
        const std::string config = m_root + "/config";
        const std::string data = m_root + "/data";
        ::setenv("PELMAR_CONFIG_DIR", config.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        // The toolkit's own settings (a file chooser keeps its folder and
        // size there) stay in memory too.
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    ~IsolatedUserFolders()
    {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    IsolatedUserFolders(const IsolatedUserFolders&) = delete;
    IsolatedUserFolders& operator=(const IsolatedUserFolders&) = delete;

private:
    std::string m_root;
};

}  // namespace pelmar::test
