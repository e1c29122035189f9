// Stands in for the program in the test bundles: when started, it appends the path it runs from to the
// file named by BRANTOLLE_TEST_RELAUNCH_RECORD, so a test can see which version was launched.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main()
{
    const char* record = std::getenv("BRANTOLLE_TEST_RELAUNCH_RECORD");
    if (!record)
        return 1;
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    std::FILE* file = std::fopen(record, "a");
    if (!file)
        return 1;
    std::fprintf(file, "%s\n", self);
    return std::fclose(file) == 0 ? 0 : 1;
}
