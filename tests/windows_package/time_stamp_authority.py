# A local RFC 3161 time-stamp authority for the release signing test: answers each POSTed time-stamp query with
# `openssl ts -reply` under the given configuration. Usage: time_stamp_authority.py OPENSSL_TS_CONFIG PORT
import http.server
import subprocess
import sys

config, port = sys.argv[1], int(sys.argv[2])


class Authority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        reply = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", "/dev/stdin",
                                "-out", "/dev/stdout"], input=query, capture_output=True)
        self.send_response(200 if reply.returncode == 0 else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply.stdout)))
        self.end_headers()
        self.wfile.write(reply.stdout)

    def log_message(self, *args):
        pass


http.server.HTTPServer(("127.0.0.1", port), Authority).serve_forever()
