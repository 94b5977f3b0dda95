#!/usr/bin/python3
"""The plant server under what anybody who reaches its port can send, from a second process on
127.0.0.1: bodies without end with and without a token, millions of headers, a request line
without end, slow and idle connections, and workbooks that inflate to hundreds of megabytes.
For each, the server's resident memory before, at most during and after, the answers the
attackers got, and how long GET /api/v1/health took meanwhile. Nothing is asserted here.

  bench/server_attacks.py [STOWLY_SERVER] [--scale F] [--only NAME,...]

--scale multiplies the number of attackers (0.2 is gentle enough for a server that reads
whatever it is sent). Uses only Debian's Python.
"""
import argparse
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import zipfile


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Server:
    def __init__(self, binary, work):
        self.database = "sqlite:" + os.path.join(work, "server.sqlite")
        made = subprocess.run([binary, "token", "add", "bench", "--role", "planner",
                               "--database", self.database], capture_output=True, text=True,
                              check=True)
        self.token = made.stdout.strip().splitlines()[-1]
        self.log = open(os.path.join(work, "server.log"), "w")
        self.process = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--database", self.database],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()
        self.port = int(re.search(r":(\d+)/", line).group(1))

    def stop(self):
        self.process.terminate()
        self.process.wait(60)
        self.log.close()


def connect(port, timeout=30):
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def status_of(s, wait):
    """The status of the answer on `s` within `wait` seconds, or None."""
    s.settimeout(wait)
    got = b""
    try:
        while b"\r\n" not in got:
            piece = s.recv(4096)
            if not piece:
                break
            got += piece
    except OSError:
        pass
    match = re.match(rb"HTTP/1\.[01] (\d+)", got)
    return int(match.group(1)) if match else None


def health_ms(port, timeout=15):
    start = time.monotonic()
    try:
        s = connect(port, timeout)
        s.sendall(b"GET /api/v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
        ok = status_of(s, timeout) == 200
        s.close()
    except OSError:
        ok = False
    return (time.monotonic() - start) * 1000 if ok else None


def answer_or_closed(s):
    """What a server that stopped taking the body answered before it closed, if anything."""
    try:
        return status_of(s, 2) or "closed"
    except OSError:
        return "closed"


def chunked_flood(port, header, total, answers):
    """A chunked body of `total` bytes after `header`, sent until the server stops taking it."""
    s = connect(port)
    try:
        s.sendall(header)
        piece = b"%x\r\n" % (1 << 20) + b"x" * (1 << 20) + b"\r\n"
        sent = 0
        while sent < total:
            s.sendall(piece)
            sent += 1 << 20
        s.sendall(b"0\r\n\r\n")
        answers.append(status_of(s, 60))
    except OSError:
        answers.append(answer_or_closed(s))


def raw_flood(port, head, filler, total, answers):
    s = connect(port)
    try:
        s.sendall(head)
        block = filler * ((1 << 20) // len(filler))
        sent = 0
        while sent < total:
            s.sendall(block)
            sent += len(block)
        s.sendall(b"\r\n\r\n")
        answers.append(status_of(s, 60))
    except OSError:
        answers.append(answer_or_closed(s))


def bomb(path, what):
    """A small workbook whose one shared string, or whose styles, inflate to ~250 MB."""
    workbook = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                '<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
    rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/>'
            '<Relationship Id="rId3" Type="x/styles" Target="styles.xml"/></Relationships>')
    sheet = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')
    block = 1 << 20
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", rels)
        z.writestr("xl/worksheets/sheet1.xml", sheet)
        with z.open("xl/sharedStrings.xml", "w", force_zip64=True) as f:
            f.write(b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>')
            for _ in range(250 if what == "string" else 0):
                f.write(b"a" * block)
            f.write(b"</t></si></sst>")
        with z.open("xl/styles.xml", "w", force_zip64=True) as f:
            f.write(b'<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                    b"<cellXfs>")
            xf = b'<xf numFmtId="0"/>' * (block // 17)
            for _ in range(255 if what == "styles" else 0):
                f.write(xf)
            f.write(b"</cellXfs></styleSheet>")


def upload(port, token, body, answers):
    try:
        s = connect(port, 120)
        s.sendall(b"POST /api/v1/order-lists HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer "
                  + token.encode() + b"\r\nContent-Type: application/vnd.openxmlformats-"
                  b"officedocument.spreadsheetml.sheet\r\nContent-Length: %d\r\n\r\n" % len(body)
                  + body)
        answers.append(status_of(s, 120))
    except OSError:
        answers.append("closed")


def slow_clients(port, hold, answers):
    """64 partial request lines, 66 clients sending a byte a second and 200 idle ones."""
    held = []
    try:
        for _ in range(64):
            s = connect(port)
            s.sendall(b"GET /api/v1/hea")
            held.append(s)
        dripping = [connect(port) for _ in range(66)]
        held += [connect(port) for _ in range(200)]
    except OSError:
        answers.append("refused")
        return
    request = b"GET /api/v1/health HTTP/1.1\r\nHost: x\r\n\r\n"
    end = time.monotonic() + hold
    at = 0
    while time.monotonic() < end:
        for s in dripping:
            try:
                s.send(request[at % len(request):at % len(request) + 1])
            except OSError:
                pass
        at += 1
        time.sleep(1)
    answers.append("held %d s" % hold)
    for s in held + dripping:
        s.close()


def run_attack(server, name, attackers, seconds_after=2):
    before = rss_mb(server.process.pid)
    answers = []
    threads = [threading.Thread(target=target, args=args + (answers,), daemon=True)
               for target, args in attackers]
    peak = before
    latencies = []
    for thread in threads:
        thread.start()
    while any(thread.is_alive() for thread in threads):
        peak = max(peak, rss_mb(server.process.pid))
        latencies.append(health_ms(server.port))
        peak = max(peak, rss_mb(server.process.pid))
        time.sleep(0.2)
    time.sleep(seconds_after)
    after = rss_mb(server.process.pid)
    answered = [value for value in latencies if value is not None]
    missed = len(latencies) - len(answered)
    shown = sorted(set(str(answer) for answer in answers))
    health = ("-" if not answered else
              "median %.1f ms, max %.1f ms" % (sorted(answered)[len(answered) // 2], max(answered)))
    print(f"{name}\n  memory {before:.0f} MB before, {peak:.0f} MB at most during, "
          f"{after:.0f} MB after\n  answers {', '.join(shown)}\n  health during: {health}"
          + (f", {missed} of {len(latencies)} unanswered within 15 s" if missed else ""))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server", nargs="?", default="build/stowly-server")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--only", default="")
    options = parser.parse_args()
    n = lambda count: max(1, int(round(count * options.scale)))
    with tempfile.TemporaryDirectory() as work:
        server = Server(os.path.abspath(options.server), work)
        port, token = server.port, server.token
        string_bomb, styles_bomb = os.path.join(work, "string.xlsx"), os.path.join(work, "styles.xlsx")
        bomb(string_bomb, "string")
        bomb(styles_bomb, "styles")
        lists = (b"POST /api/v1/order-lists HTTP/1.1\r\nHost: x\r\nContent-Type: text/csv\r\n"
                 b"Transfer-Encoding: chunked\r\n")
        attacks = {
            "chunked": (f"{n(20)} chunked bodies of 200 MB without a token", [
                (chunked_flood, (port, lists + b"\r\n", 200 << 20))] * n(20)),
            "chunked-token": (f"{n(20)} chunked bodies of 200 MB with a planner's token", [
                (chunked_flood, (port, lists + b"Authorization: Bearer " + token.encode()
                                 + b"\r\n\r\n", 200 << 20))] * n(20)),
            "headers": (f"{n(4)} requests of 3,000,000 headers (44 MB)", [
                (raw_flood, (port, b"GET /api/v1/health HTTP/1.1\r\nHost: x\r\n",
                             b"X-Header: 1234567\r\n", 44 << 20))] * n(4)),
            "line": (f"{n(4)} request lines of 100 MB without end", [
                (raw_flood, (port, b"GET /", b"a", 100 << 20))] * n(4)),
            "slow": ("64 partial request lines, 66 clients at a byte a second, 200 idle, 20 s",
                     [(slow_clients, (port, 20))]),
            "string-bomb": (f"{n(3)} workbooks of {os.path.getsize(string_bomb) // 1024} KB "
                            "with one 250 MB shared string", [
                (upload, (port, token, open(string_bomb, "rb").read()))] * n(3)),
            "styles-bomb": (f"{n(3)} workbooks of {os.path.getsize(styles_bomb) // 1024} KB "
                            "with 255 MB of styles", [
                (upload, (port, token, open(styles_bomb, "rb").read()))] * n(3)),
        }
        chosen = [name for name in options.only.split(",") if name] or list(attacks)
        print(f"server {options.server}: {rss_mb(server.process.pid):.0f} MB at the start")
        for name in chosen:
            title, attackers = attacks[name]
            run_attack(server, title, attackers)
        server.stop()


if __name__ == "__main__":
    main()
