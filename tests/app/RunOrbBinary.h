#pragma once
// Runs the built game binary with arguments, capturing its exit code and both output streams in files
// of the given folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace app::test {

struct RunResult {
    int code = -1;
    std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline RunResult RunOrbBinary(const std::filesystem::path& dir, const std::string& args,
                              const std::string& env = "") {
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd = env + " \"" + std::string(ORB_BINARY) + "\" " + args + " >\"" + out.string() +
                            "\" 2>\"" + err.string() + "\" </dev/null";
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

} // namespace app::test
