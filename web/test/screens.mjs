// Screens as pixels: PNG files read into RGBA, the game's letterboxed area cut out of a page's screenshot and
// averaged down to the golden screens' size, and the golden screens' own comparison (tests/golden/README.md).
import * as zlib from 'node:zlib';

// 8-bit PNGs without interlace, as Chromium and the game's tests write them: grey, RGB, palette, RGBA.
export function readPng(bytes) {
  let at = 8;
  let width = 0, height = 0, type = 0, palette = null, alpha = null;
  const data = [];
  while (at < bytes.length) {
    const size = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + size);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit PNGs without interlace');
    } else if (kind === 'PLTE') palette = body;
    else if (kind === 'tRNS') alpha = body;
    else if (kind === 'IDAT') data.push(body);
    at += 12 + size;
  }
  const channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xff;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const p = rows.subarray(i * channels, (i + 1) * channels);
    const px = type === 3 ? [palette[p[0] * 3], palette[p[0] * 3 + 1], palette[p[0] * 3 + 2],
      alpha && p[0] < alpha.length ? alpha[p[0]] : 255]
      : type === 0 ? [p[0], p[0], p[0], 255] : type === 4 ? [p[0], p[0], p[0], p[1]]
        : [p[0], p[1], p[2], channels === 4 ? p[3] : 255];
    rgba.set(px, i * 4);
  }
  return {width, height, rgba};
}

// The game's portrait screen (or a part of it) inside a screenshot, fitted and centred as the game letterboxes
// it, averaged down to width × height (each output pixel the mean of the area it covers, partial pixels weighted).
// `part` is a rectangle of the reference screen ({x, y, w, h}, from its top left), or null for all of it.
export function gameArea(shot, reference, part, width, height) {
  const scale = Math.min(shot.width / reference.width, shot.height / reference.height);
  const r = part || {x: 0, y: 0, w: reference.width, h: reference.height};
  const w = r.w * scale, h = r.h * scale;
  const left = (shot.width - reference.width * scale) / 2 + r.x * scale;
  const top = (shot.height - reference.height * scale) / 2 + r.y * scale;
  const out = new Uint8Array(width * height * 4);
  const sx = w / width, sy = h / height;
  for (let y = 0; y < height; ++y) {
    const y0 = top + y * sy, y1 = y0 + sy;
    for (let x = 0; x < width; ++x) {
      const x0 = left + x * sx, x1 = x0 + sx;
      const sum = [0, 0, 0];
      let weight = 0;
      for (let py = Math.floor(y0); py < Math.ceil(y1); ++py) {
        const wy = Math.min(py + 1, y1) - Math.max(py, y0);
        for (let px = Math.floor(x0); px < Math.ceil(x1); ++px) {
          const wx = Math.min(px + 1, x1) - Math.max(px, x0);
          const i = (py * shot.width + px) * 4;
          for (let c = 0; c < 3; ++c) sum[c] += shot.rgba[i + c] * wx * wy;
          weight += wx * wy;
        }
      }
      for (let c = 0; c < 3; ++c) out[(y * width + x) * 4 + c] = Math.round(sum[c] / weight);
      out[(y * width + x) * 4 + 3] = 255;
    }
  }
  return {width, height, rgba: out};
}

// As the golden screens' test counts: a pixel differs when a channel is off by more than 24 levels.
export const kChannelTolerance = 24;
export const kMostDifferingShare = 0.002;

export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('screens of different sizes');
  let n = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]));
    if (worst > kChannelTolerance) ++n;
  }
  return n;
}

// An RGBA picture as a PNG, for a person to look at when a comparison fails.
export function writePng({width, height, rgba}) {
  const {crc32, deflateSync} = zlib;
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])) >>> 0, 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
