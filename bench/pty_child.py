"""A program on an 80x25 pseudo-terminal of its own, in a scratch directory,
for the drivers that measure one program at a time or several side by side."""

import fcntl
import os
import pty
import shutil
import signal
import struct
import tempfile
import termios

ROWS, COLUMNS = 25, 80


def spawn(argv, term, prefix, inherit=()):
    """Starts argv on a new pseudo-terminal of 80x25 with TERM=term, in a new
    scratch directory that is also its HOME; the descriptors in `inherit`
    stay open in the child. Returns its pid, the terminal's fd and the directory."""
    directory = tempfile.mkdtemp(prefix=prefix)
    environment = {"TERM": term, "LANG": "C.UTF-8", "HOME": directory,
                   "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.chdir(directory)
        for kept in inherit:
            os.set_inheritable(kept, True)
        try:
            os.execvpe(argv[0], argv, environment)
        finally:
            os._exit(127)
    return pid, fd, directory


def finish(pid, fd, directory):
    """Kills the program, reaps it, closes its terminal and removes its directory."""
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    shutil.rmtree(directory, ignore_errors=True)
