#pragma once

// The process's resident memory now and at its peak so far, in kilobytes, as
// /proc/self/status has them; -1 where it cannot be read.
long residentKilobytes();
long peakResidentKilobytes();
