#pragma once

// Every connection takes a descriptor: the service asks for all the system allows and keeps its connection cap
// below that, so that a crowd of connections meets the cap (closed at once) and never runs the process out of
// descriptors (where it could accept no one at all).

// Raises the soft limit on open descriptors to the hard one; gives the limit now in force.
long RaiseDescriptorLimit();

// The connection cap that leaves room under the descriptor limit for the store's connections (`storeThreads`
// of them, a few descriptors each), the log and the listening socket.
int ConnectionCapUnder(int wanted, long descriptors, int storeThreads);
