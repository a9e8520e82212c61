#pragma once
// The cores this process may run on, for sizing pools of worker threads.

namespace zowx
{

// The cores of the process's affinity mask (all of the machine's where the
// system does not say); at least 1.
unsigned UsableCores();

// Workers for `jobs` jobs that leave `keep` cores to the calling thread:
// at most `most`, at least 1 while there are jobs.
unsigned SpareWorkers(unsigned jobs, unsigned keep, unsigned most);

}  // namespace zowx
