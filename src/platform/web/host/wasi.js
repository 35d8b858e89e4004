// The little of WASI that the game uses: a read-only folder of files fetched beforehand, the log on standard
// error, and randomness.

const errno = { success: 0, badf: 8, inval: 28, noent: 44, rofs: 69, spipe: 70 };
const fileType = { characterDevice: 2, directory: 3, regularFile: 4 };
const openCreate = 1, openTruncate = 8;

/// `files` maps paths below `folder` ("art/index.txt") to their bytes; `write(fd, text)` takes the log.
export function makeWasi(folder, files, write) {
  let memory = null;
  const open = new Map();  // fd → { bytes, offset }
  let nextFd = 4;
  const preopen = 3;
  const view = () => new DataView(memory.buffer);
  const bytes = (pointer, length) => new Uint8Array(memory.buffer, pointer, length);
  const decoder = new TextDecoder();
  const pending = { 1: '', 2: '' };
  // Each stream has a decoder of its own, which keeps a character that is split between two writes.
  const streams = { 1: new TextDecoder(), 2: new TextDecoder() };

  const imports = {
    args_get: () => errno.success,
    args_sizes_get: (count, size) => {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return errno.success;
    },
    environ_get: () => errno.success,
    environ_sizes_get: (count, size) => {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return errno.success;
    },
    clock_time_get: (id, precision, time) => {
      view().setBigUint64(time, BigInt(Math.round((id === 0 ? Date.now() : performance.now()) * 1e6)), true);
      return errno.success;
    },
    fd_prestat_get: (fd, out) => {
      if (fd !== preopen) return errno.badf;
      view().setUint8(out, 0);
      view().setUint32(out + 4, new TextEncoder().encode(folder).length, true);
      return errno.success;
    },
    fd_prestat_dir_name: (fd, out, length) => {
      if (fd !== preopen) return errno.badf;
      bytes(out, length).set(new TextEncoder().encode(folder).subarray(0, length));
      return errno.success;
    },
    fd_fdstat_get: (fd, out) => {
      const type = fd <= 2 ? fileType.characterDevice : fd === preopen ? fileType.directory : fileType.regularFile;
      if (fd > preopen && !open.has(fd)) return errno.badf;
      const v = view();
      v.setUint8(out, type);
      v.setUint16(out + 2, 0, true);
      v.setBigUint64(out + 8, 0xffffffffffffffffn, true);
      v.setBigUint64(out + 16, 0xffffffffffffffffn, true);
      return errno.success;
    },
    fd_fdstat_set_flags: () => errno.success,
    path_open: (fd, dirFlags, path, pathLength, openFlags, rightsBase, rightsInherited, fdFlags, out) => {
      if (fd !== preopen) return errno.badf;
      if (openFlags & (openCreate | openTruncate)) return errno.rofs;
      const name = decoder.decode(bytes(path, pathLength)).replace(/^\.?\/+/, '');
      const found = files.get(name);
      if (!found) return errno.noent;
      const number = nextFd++;
      open.set(number, { bytes: found, offset: 0 });
      view().setUint32(out, number, true);
      return errno.success;
    },
    fd_read: (fd, iovs, count, out) => {
      const file = open.get(fd);
      if (!file) return errno.badf;
      let total = 0;
      for (let i = 0; i < count; ++i) {
        const pointer = view().getUint32(iovs + 8 * i, true), length = view().getUint32(iovs + 8 * i + 4, true);
        const chunk = file.bytes.subarray(file.offset, file.offset + length);
        bytes(pointer, chunk.length).set(chunk);
        file.offset += chunk.length;
        total += chunk.length;
        if (chunk.length < length) break;
      }
      view().setUint32(out, total, true);
      return errno.success;
    },
    fd_seek: (fd, offset, whence, out) => {
      const file = open.get(fd);
      if (!file) return fd <= 2 ? errno.spipe : errno.badf;
      const base = [0, file.offset, file.bytes.length][whence];
      if (base === undefined) return errno.inval;
      const target = base + Number(offset);
      if (target < 0) return errno.inval;
      file.offset = target;
      view().setBigUint64(out, BigInt(target), true);
      return errno.success;
    },
    fd_write: (fd, iovs, count, out) => {
      if (fd !== 1 && fd !== 2) return errno.badf;
      let total = 0;
      for (let i = 0; i < count; ++i) {
        const pointer = view().getUint32(iovs + 8 * i, true), length = view().getUint32(iovs + 8 * i + 4, true);
        pending[fd] += streams[fd].decode(bytes(pointer, length), { stream: true });
        total += length;
      }
      const lines = pending[fd].split('\n');
      pending[fd] = lines.pop();
      for (const line of lines) write(fd, line);
      view().setUint32(out, total, true);
      return errno.success;
    },
    fd_close: (fd) => (open.delete(fd) || fd <= preopen ? errno.success : errno.badf),
    random_get: (pointer, length) => {
      for (let at = 0; at < length; at += 65536)
        crypto.getRandomValues(bytes(pointer + at, Math.min(65536, length - at)));
      return errno.success;
    },
    proc_exit: (code) => {
      throw new Error(`the game stopped with code ${code}`);
    },
  };
  return { imports, setMemory: (m) => { memory = m; } };
}
