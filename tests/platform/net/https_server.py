#!/usr/bin/env python3
"""A small HTTPS server for the fetch and update-check tests.

usage: https_server.py CERT KEY LOGFILE PORTFILE
Listens on 127.0.0.1 (a free port, written to PORTFILE), logs every request
path to LOGFILE, and answers:
  /versions/<text>   an INI versions file whose "adus" is <text> (URL-decoded;
                     "-" for a file without the key)
  /big               100 MB, streamed
  /stall             nothing for 60 s
  /redirect/<n>      a redirect to /redirect/<n-1>, /versions/3.0.2 at 0
  /tohttp            a redirect to an http address
  /seen              a small page titled "Seen"
  anything else      404
A POST is logged as "POST <path>", its body written to LOGFILE.post, and
answered with a small page titled "Upload" that sets a session cookie.
Every request is also logged to LOGFILE.cookies as "<method> <path> <Cookie
header>" ("-" when it came without one).
"""
import http.server
import os
import ssl
import sys
import time
import urllib.parse

cert, key, logfile, portfile = sys.argv[1:5]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_text(self, status, body, headers=()):
        data = body.encode()
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_cookies(self):
        with open(logfile + ".cookies", "a") as log:
            log.write("%s %s %s\n" % (self.command, self.path, self.headers.get("Cookie", "-")))

    def do_GET(self):
        self.log_cookies()
        with open(logfile, "a") as log:
            log.write(self.path + "\n")
        path = self.path
        if path.startswith("/versions/"):
            value = urllib.parse.unquote(path[len("/versions/"):])
            body = "[windows]\n" + ("" if value == "-" else "adus=" + value + "\n")
            self.send_text(200, body)
        elif path == "/big":
            self.send_response(200)
            self.send_header("Content-Length", str(100 * 1024 * 1024))
            self.end_headers()
            chunk = b"x" * 65536
            try:
                for _ in range(1600):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass
        elif path == "/stall":
            time.sleep(60)
        elif path.startswith("/redirect/"):
            n = int(path[len("/redirect/"):])
            target = "/versions/3.0.2" if n == 0 else "/redirect/%d" % (n - 1)
            self.send_text(302, "", [("Location", target)])
        elif path == "/seen":
            self.send_text(200, "<html><head><title>Seen</title></head><body>seen</body></html>",
                           [("Content-Type", "text/html; charset=utf-8")])
        elif path == "/tohttp":
            self.send_text(302, "", [("Location", "http://127.0.0.1:1/versions/3.0.2")])
        else:
            self.send_text(404, "not here")

    def do_POST(self):
        self.log_cookies()
        length = min(int(self.headers.get("Content-Length", "0")), 65536)
        body = self.rfile.read(length)
        with open(logfile + ".post", "wb") as post:
            post.write(body)
        with open(logfile, "a") as log:
            log.write("POST " + self.path + "\n")
        self.send_text(200, "<html><head><title>Upload</title></head><body>upload</body></html>",
                       [("Content-Type", "text/html; charset=utf-8"),
                        ("Set-Cookie", "pelliq_session=s1; Path=/; Secure; HttpOnly; Max-Age=3600")])


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + ".tmp", portfile)
server.serve_forever()
