"""page_server: the page test's own web server (tools/web/serve.py), which the test can stop
to cut the network, point at another build to stand in for a rebuild, and ask how many
bytes it sent since a mark."""
import os
import socket
import subprocess
import tempfile
import time

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web",
                     "serve.py")


class Failure(Exception):
    """A check of the page that did not hold."""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, site):
        self.folder = tempfile.mkdtemp(prefix="trio-serve-")
        # Served through a link, so pointing the link at another build swaps every file at once.
        self.root = os.path.join(self.folder, "site")
        os.symlink(os.path.abspath(site), self.root)
        self.log = os.path.join(self.folder, "requests.log")
        open(self.log, "w").close()
        self.port = free_port()
        self.proc = None
        self.start()

    def start(self):
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", SERVE, "--root", self.root, "--port", str(self.port),
             "--request-log", self.log], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True)
        line = self.proc.stdout.readline()
        if "serving" not in line:
            raise RuntimeError("the web server did not start: %s" % line)

    def stop(self):
        """Cuts the network: the port refuses every connection until start()."""
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None
        # The port is free again once nothing answers there.
        deadline = time.time() + 10
        while time.time() < deadline:
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) != 0:
                    return
            time.sleep(0.1)

    def serve(self, site):
        """From now on the server sends this build's files."""
        link = self.root + ".new"
        os.symlink(os.path.abspath(site), link)
        os.replace(link, self.root)

    def url(self, query):
        return "http://127.0.0.1:%d/index.html%s" % (self.port, query)

    def mark(self):
        """A mark to count the requests and bytes sent after it."""
        with open(self.log) as f:
            return len(f.readlines())

    def since(self, mark):
        """[(path, status, bytes)] of the answers sent since the mark."""
        with open(self.log) as f:
            lines = f.readlines()[mark:]
        answers = []
        for line in lines:
            parts = line.split()
            if len(parts) == 4:
                answers.append((parts[1], int(parts[2]), int(parts[3])))
        return answers

    def close(self):
        self.stop()
        try:
            os.unlink(self.root)
            os.unlink(self.log)
            os.rmdir(self.folder)
        except OSError:
            pass
