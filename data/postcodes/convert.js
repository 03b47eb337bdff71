// Converts the postal-code data of the npm package "thai-address-database" (ISC licence) into
// Post_code.csv: one row per sub-district and postcode, in the package's order.
//
//   npm pack thai-address-database@0.0.30 && tar xzf thai-address-database-0.0.30.tgz
//   node convert.js package/database/db.json package/database/backup/geodb.json > Post_code.csv
//
// db.json gives the rows; the older geodb.json gives the sub-district codes (location_code)
// where its province, district and sub-district names match. Rows that repeat a row before them
// are left out; a sub-district without a postcode keeps an empty one.
const path = require('path');

function expand(file) {
  const raw = require(path.resolve(file));
  const lookup = raw.lookup ? raw.lookup.split('|') : [];
  const words = raw.words ? raw.words.split('|') : [];
  const word = (t) => {
    if (typeof t === 'number') t = lookup[t];
    return t.replace(/[A-Z]/ig, (m) => {
      const c = m.charCodeAt(0);
      return words[c < 97 ? c - 65 : 26 + c - 97];
    });
  };
  const rows = [];
  for (const p of raw.data) {
    const geo = p.length === 3;
    const i = geo ? 2 : 1;
    for (const a of p[i]) {
      for (const d of a[i]) {
        const zips = Array.isArray(d[i]) ? d[i] : [d[i]];
        for (const z of zips) {
          rows.push({ code: geo ? String(d[1]) : '', province: word(p[0]), district: word(a[0]),
                      subDistrict: word(d[0]), zip: z === null ? '' : String(z) });
        }
      }
    }
  }
  return rows;
}

const key = (r) => [r.province, r.district, r.subDistrict].join('\t');
const codes = new Map();
for (const r of expand(process.argv[3])) if (!codes.has(key(r))) codes.set(key(r), r.code);

const seen = new Set();
const out = ['location_code,Province,District,Sub_district,Post_code'];
for (const r of expand(process.argv[2])) {
  const line = [codes.get(key(r)) || '', r.province, r.district, r.subDistrict, r.zip].join(',');
  if (seen.has(line)) continue;
  seen.add(line);
  out.push(line);
}
process.stdout.write(out.join('\n') + '\n');
