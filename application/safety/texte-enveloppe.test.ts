import { describe, expect, it } from 'vitest';
import { lireTexteEnveloppeRapide, octetsTexteEnveloppe } from './texte-enveloppe';

/** What JSON.parse gives, with the quick reader's byte arrays turned back into lists. */
function commeJson(valeur: Record<string, unknown> | undefined) {
  if (!valeur) return valeur;
  return Object.fromEntries(Object.entries(valeur).map(([k, v]) => [k, v instanceof Uint8Array ? [...v] : v]));
}

describe('backup file text', () => {
  it.each([
    [
      'typical',
      {
        version: 1,
        algorithme: 'AES-256-GCM',
        kdf: 'PBKDF2-SHA-256',
        iterations: 600000,
        sel: [0, 9, 10, 99, 100, 255],
        iv: [7],
        donnees: [1, 2, 3],
      },
    ],
    ['empty lists', { version: 1, algorithme: 'a', kdf: 'k', iterations: 0, sel: [], iv: [], donnees: [] }],
  ])('writes exactly what JSON.stringify with two spaces writes: %s', (_cas, enveloppe) => {
    expect(new TextDecoder().decode(octetsTexteEnveloppe(enveloppe))).toBe(JSON.stringify(enveloppe, null, 2));
  });

  it.each([
    '{"sel":[1,2,3],"iterations":600000,"kdf":"PBKDF2-SHA-256"}',
    '\r\n\t{ "iv" :\t[ 0 ,255 ]\r\n, "donnees": [ ] , "iterations": -0 }  ',
    '{"sel":[1],"sel":[2]}',
    '{}',
    JSON.stringify(
      { version: 1, sel: [1, 2], iv: [3], donnees: Array.from({ length: 1000 }, (_, i) => i % 256) },
      null,
      2,
    ),
  ])('reads plain envelopes as JSON.parse does: %s', (texte) => {
    expect(commeJson(lireTexteEnveloppeRapide(texte))).toEqual(JSON.parse(texte));
  });

  it.each([
    ['a byte above 255', '{"sel":[256]}'],
    ['a byte with a leading zero', '{"sel":[007]}'],
    ['a fractional byte', '{"sel":[1.0]}'],
    ['an exponent', '{"iterations":6e5}'],
    ['a negative byte', '{"sel":[-1]}'],
    ['a text byte', '{"sel":["1"]}'],
    ['an escaped text', '{"kdf":"PBKDF2\\u002dSHA-256"}'],
    ['a nested object', '{"sel":{"0":1}}'],
    ['true', '{"sel":true}'],
    ['a prototype key', '{"__proto__":[1]}'],
    ['trailing text', '{"sel":[1]} x'],
    ['a list at the top', '[1,2]'],
    ['a trailing comma', '{"sel":[1,]}'],
  ])('leaves anything else to JSON.parse: %s', (_cas, texte) => {
    expect(lireTexteEnveloppeRapide(texte)).toBeUndefined();
  });
});
