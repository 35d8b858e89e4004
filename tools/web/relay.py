#!/usr/bin/python3 -B
"""A phone's link between a browser and a server on this machine, for measuring the site as a phone gets it.

    relay.py --to PORT --round-trip MS --down MBIT --up MBIT [--listen PORT]

Every byte that crosses it in either direction waits half the round trip, and each direction is one link of the
given bandwidth that all connections share, as a phone's radio is, with a queue of a round trip's sending. A new
connection waits a whole round trip before anything crosses, as a TCP handshake does, so a new connection and
one request over TLS cost three round trips, as they would on the phone. Each connection keeps at most a window
of bytes on the way in each direction, so that a server that sends more is held back, as TCP's flow control
holds it. It listens and connects on loopback only. It prints the port that it listens on, then relays until it
is stopped, and then prints a line of JSON: the connections, and the bytes that went down and up.
"""

import argparse
import asyncio
import collections
import ipaddress
import json
import signal
import sys

CHUNK = 16 * 1024
# About what a phone's TCP keeps on the way at these bandwidths and round trips.
WINDOW = 256 * 1024


def loopback(host):
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return False


class Link:
    """One direction of the radio: bytes leave one after another at its rate, and arrive after the delay. Its
    queue holds a round trip's worth of sending, as a router's buffer does; a sender waits for room in it."""

    def __init__(self, megabits, delay):
        self.rate = megabits * 1e6 / 8
        self.delay = delay
        self.queue = 2 * delay
        self.free = 0.0  # when the last byte handed to it has left
        self.turns = asyncio.Lock()  # senders wait for room in the order they came, so connections take turns

    async def send(self, size):
        """Gives when bytes handed over now arrive, once there is room for them."""
        loop = asyncio.get_running_loop()
        async with self.turns:
            while (wait := self.free - loop.time() - self.queue) > 0:
                await asyncio.sleep(wait)
            self.free = max(self.free, loop.time()) + size / self.rate
            return self.free + self.delay


async def pump(reader, writer, link, opened, counted):
    """Carries one direction of a connection over the link, until its source ends."""
    on_the_way = collections.deque()
    room = asyncio.Condition()
    held = 0
    broken = False

    async def deliver():
        nonlocal held, broken
        while True:
            async with room:
                await room.wait_for(lambda: on_the_way)
                arrives, data = on_the_way[0]
            if data is None:
                break
            await asyncio.sleep(max(arrives - asyncio.get_running_loop().time(), 0))
            try:
                writer.write(data)
                await writer.drain()
            except OSError:
                broken = True
            async with room:
                on_the_way.popleft()
                held -= len(data)
                room.notify_all()
            if broken:
                break

    delivering = asyncio.create_task(deliver())
    await opened
    try:
        while data := await reader.read(CHUNK):
            async with room:
                await room.wait_for(lambda: held < WINDOW or broken)
                if broken:
                    break
                held += len(data)
            arrives = await link.send(len(data))
            counted[0] += len(data)
            async with room:
                on_the_way.append((arrives, data))
                room.notify_all()
    except OSError:
        pass
    async with room:
        on_the_way.append((0.0, None))
        room.notify_all()
    try:
        await delivering
        if not broken and writer.can_write_eof():
            writer.write_eof()
    except OSError:
        pass


async def relay(options):
    down = Link(options.down, options.round_trip / 2000)
    up = Link(options.up, options.round_trip / 2000)
    connections = set()
    down_bytes, up_bytes, opened_count = [0], [0], 0

    async def connect(client_reader, client_writer):
        nonlocal opened_count
        opened_count += 1
        try:
            server_reader, server_writer = await asyncio.open_connection(options.host, options.to)
        except OSError as error:
            print(f"relay: cannot reach the server: {error}", file=sys.stderr)
            client_writer.close()
            return
        opened = asyncio.ensure_future(asyncio.sleep(options.round_trip / 1000))
        task = asyncio.gather(pump(client_reader, server_writer, up, opened, up_bytes),
                              pump(server_reader, client_writer, down, opened, down_bytes))
        connections.add(task)
        try:
            await task
        finally:
            connections.discard(task)
            for writer in (client_writer, server_writer):
                writer.close()

    listener = await asyncio.start_server(connect, options.host, options.listen)
    print(listener.sockets[0].getsockname()[1], flush=True)
    stop = asyncio.get_running_loop().create_future()
    for sig in (signal.SIGINT, signal.SIGTERM):
        asyncio.get_running_loop().add_signal_handler(sig, lambda: stop.done() or stop.set_result(None))
    async with listener:
        await stop
    for task in list(connections):
        task.cancel()
    print(json.dumps({"connections": opened_count, "down": down_bytes[0], "up": up_bytes[0]}), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1", help="a loopback address, for both sides")
    parser.add_argument("--listen", type=int, default=0, help="the port to listen on (default: any free one)")
    parser.add_argument("--to", type=int, required=True, help="the server's port")
    parser.add_argument("--round-trip", type=float, required=True, metavar="MS")
    parser.add_argument("--down", type=float, required=True, metavar="MBIT", help="towards the browser")
    parser.add_argument("--up", type=float, required=True, metavar="MBIT", help="towards the server")
    options = parser.parse_args()
    if not loopback(options.host):
        parser.error(f"{options.host} is not a loopback address")
    if min(options.down, options.up) <= 0 or options.round_trip < 0:
        parser.error("the bandwidths must be above 0 and the round trip at least 0")
    asyncio.run(relay(options))


if __name__ == "__main__":
    main()
