#pragma once

// Raises this process's soft limit on open descriptors to its hard limit, so that many clients
// of its local sockets do not leave it unable to accept one more.
void raiseDescriptorLimit();
