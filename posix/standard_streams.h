#pragma once

// Makes descriptors 0, 1 and 2 safe to rely on, for a program to call before
// it opens anything: each one closed at the start is opened on /dev/null in
// the direction its stream does not go (standard input for writing, output
// and error for reading), so that using it still fails as on a closed one
// (EBADF), while no pipe or file opened later can take its number and be
// written to, read from or replaced as if it were a standard stream. False
// when one could not be opened: the process then has no safe way to go on,
// nor anywhere to say so.
bool OpenClosedStandardStreams();
