import { describe, expect, it } from 'vitest';
import { empreinteSecret, hexaVersOctets, nouveauSel, octetsVersHexa } from './empreinte';

const hexa = (texte: string) => octetsVersHexa(new TextEncoder().encode(texte));

describe('empreinte des secrets', () => {
  // Published PBKDF2-HMAC-SHA-256 vectors (first 32 bytes of their output).
  it.each([
    ['passwd', 'salt', 1, '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc'],
    ['Password', 'NaCl', 80_000, '4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56'],
  ])('%s / %s / %i itérations', async (secret, sel, iterations, attendu) => {
    expect(await empreinteSecret(secret, hexa(sel), iterations)).toBe(attendu);
  });

  it('applique 600 000 itérations par défaut et rend 64 chiffres hexadécimaux minuscules', async () => {
    const sel = '00112233445566778899aabbccddeeff';
    const empreinte = await empreinteSecret('246810', sel);
    expect(empreinte).toMatch(/^[0-9a-f]{64}$/);
    expect(empreinte).toBe(await empreinteSecret('246810', sel, 600_000));
    expect(empreinte).not.toBe(await empreinteSecret('246810', sel, 599_999));
  });

  it('tire des sels de 16 octets tous différents', () => {
    const sels = new Set(Array.from({ length: 20 }, () => nouveauSel()));
    expect(sels.size).toBe(20);
    for (const sel of sels) expect(sel).toMatch(/^[0-9a-f]{32}$/);
  });

  it('lit les sels octet par octet, zéros compris', () => {
    expect([...hexaVersOctets('00ff0a')]).toEqual([0, 255, 10]);
    expect(octetsVersHexa(new Uint8Array([0, 255, 10]))).toBe('00ff0a');
  });
});
