// SPDX-License-Identifier: MIT
// Forked workers, each writing "index length\n" and the text of its tasks to its own temporary file.
#include "processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace person {

std::vector<std::string> runInProcesses(int count, int jobs,
                                        const std::function<std::string(int)>& task) {
  std::vector<std::string> results(static_cast<size_t>(count > 0 ? count : 0));
  if (jobs < 1) jobs = 1;
  std::fflush(nullptr);  // nothing buffered may be written twice by the children
  std::vector<FILE*> parts;
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    FILE* part = std::tmpfile();
    if (!part) break;
    pid_t pid = fork();
    if (pid < 0) {
      std::fclose(part);
      break;
    }
    if (pid == 0) {
      for (int i = j; i < count; i += jobs) {
        std::string text = task(i);
        std::fprintf(part, "%d %zu\n", i, text.size());
        std::fwrite(text.data(), 1, text.size(), part);
      }
      std::fflush(part);
      std::_Exit(std::ferror(part) ? 1 : 0);
    }
    parts.push_back(part);
    children.push_back(pid);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  for (FILE* part : parts) {
    std::rewind(part);
    int index = 0;
    size_t size = 0;
    while (std::fscanf(part, "%d %zu", &index, &size) == 2 && std::fgetc(part) == '\n') {
      std::string text(size, '\0');
      if (std::fread(text.data(), 1, size, part) != size) break;
      if (index >= 0 && index < count) results[static_cast<size_t>(index)] = std::move(text);
    }
    std::fclose(part);
  }
  return results;
}

}  // namespace person
