// SPDX-License-Identifier: MIT
// Spreads independent measurements over a few processes. The board keeps its random generator in
// one global, so simulations cannot share a process across threads; forked processes can.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace person {

// Runs task(0) .. task(count - 1) in `jobs` forked processes (task i in process i % jobs) and
// returns each task's text, in task order. A task whose process failed returns an empty text.
std::vector<std::string> runInProcesses(int count, int jobs,
                                        const std::function<std::string(int)>& task);

}  // namespace person
