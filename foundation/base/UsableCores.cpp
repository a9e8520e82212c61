/*
 * Counts the cores open to this process and sizes worker pools from that count.
 */
#include "foundation/base/UsableCores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace zowx
{

unsigned UsableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned SpareWorkers(unsigned jobs, unsigned keep, unsigned most)
{
    const unsigned cores = UsableCores();
    // Comparing first keeps the unsigned subtraction from wrapping: 8 cores with keep 2 spare 6, 2
    // cores spare 1.
    const unsigned spare = cores > keep ? cores - keep : 1;
    return std::min({jobs, spare, most});
}

}  // namespace zowx
