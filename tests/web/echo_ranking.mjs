#!/usr/bin/env node
// Stands in for a ranking process behind the front, as `echo_ranking.mjs --plain --listen unix:PATH --db FILE`,
// and answers every request with the X-Real-IP headers that reached it, as JSON.

import { chmodSync } from 'node:fs';
import { createServer } from 'node:http';

const path = process.argv[process.argv.indexOf('--listen') + 1].replace(/^unix:/, '');
const server = createServer((request, response) => {
  const given = [];
  for (let i = 0; i < request.rawHeaders.length; i += 2)
    if (request.rawHeaders[i].toLowerCase() === 'x-real-ip') given.push(request.rawHeaders[i + 1]);
  response.end(JSON.stringify(given));
});
server.listen(path, () => {
  chmodSync(path, 0o660);  // as the ranking server leaves its socket
  console.log(`listening on unix:${path}`);
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
