// The symbols are read back by an independent decoder (zbarimg) from a real raster of the SVG.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { encoderQr, imageQr, OCTETS_QR_MAX } from './code-qr';

const dossier = mkdtempSync(join(tmpdir(), 'korvex-qr-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

let compteur = 0;

/** Rasterises the data URL at a size and returns the bytes zbarimg reads, or null when none. */
function lireSymbole(url: string, pixels: number): Buffer | null {
  const prefixe = 'data:image/svg+xml;charset=utf-8,';
  expect(url.startsWith(prefixe)).toBe(true);
  compteur += 1;
  const svg = join(dossier, `qr-${compteur}.svg`);
  const png = join(dossier, `qr-${compteur}.png`);
  writeFileSync(svg, decodeURIComponent(url.slice(prefixe.length)));
  execFileSync('rsvg-convert', ['-w', String(pixels), '-h', String(pixels), '-b', 'white', svg, '-o', png]);
  try {
    // Binary output: the bytes exactly as encoded, no guess at their character set, no line feed.
    return execFileSync('zbarimg', ['-q', '--raw', '--nodbus', '-Sbinary', png]);
  } catch {
    return null;
  }
}

/** A link of exactly `longueur` UTF-8 bytes, with accented letters inside. */
function lien(longueur: number): string {
  const debut = 'http://192.168.1.24:47820/rejoindre-equipe?invite=047315&n=Éloïse';
  let texte = debut.slice(0, Math.min(longueur, debut.length));
  while (new TextEncoder().encode(texte).length > longueur) texte = texte.slice(0, -1);
  const motif = 'àéèçôû-x';
  let i = 0;
  while (new TextEncoder().encode(texte).length < longueur) {
    const suivant = texte + motif[i % motif.length];
    texte = new TextEncoder().encode(suivant).length <= longueur ? suivant : texte + 'x';
    i += 1;
  }
  return texte;
}

describe('invitation QR code', () => {
  it.each([
    { octets: 17, version: 1 },
    { octets: 18, version: 2 },
    { octets: 55, version: 4 },
    { octets: 100, version: 5 },
    { octets: 134, version: 6 },
    { octets: 192, version: 8 },
  ])('a link of $octets bytes is version $version and reads back whole', ({ octets, version }) => {
    const texte = lien(octets);
    const attendu = Buffer.from(texte, 'utf8');
    expect(attendu.length).toBe(octets);
    const symbole = encoderQr(texte);
    expect(symbole.version).toBe(version);
    expect(symbole.cote).toBe(17 + 4 * version);
    for (const pixels of [220, 200, 176]) {
      expect(lireSymbole(imageQr(texte, pixels), pixels), `${pixels} px`).toEqual(attendu);
    }
  });

  it('keeps only the first 192 bytes of a longer link, in a version-8 symbol', () => {
    for (const longueur of [193, 260]) {
      const texte = lien(longueur);
      const symbole = encoderQr(texte);
      expect(symbole.version).toBe(8);
      const attendu = Buffer.from(texte, 'utf8').subarray(0, OCTETS_QR_MAX);
      expect(Buffer.from(symbole.octets)).toEqual(attendu);
      expect(lireSymbole(imageQr(texte, 220), 220)).toEqual(attendu);
    }
  });

  it('reads back a link whose 192-byte cut falls inside an accented letter', () => {
    const texte = `${'a'.repeat(191)}é-suite`;
    expect(lireSymbole(imageQr(texte), 220)).toEqual(Buffer.from(texte, 'utf8').subarray(0, 192));
  });

  it('draws an SVG of the requested size with a quiet zone of four modules', () => {
    const url = imageQr(lien(17), 200);
    const svg = decodeURIComponent(url.slice(url.indexOf(',') + 1));
    expect(svg).toContain('width="200" height="200"');
    expect(svg).toContain('viewBox="0 0 29 29"');
    expect(svg).toContain('fill="#FFFFFF"');
    expect(svg).toContain('fill="#111318"');
    // Top-left corner of the finder pattern sits just inside the quiet zone.
    expect(svg).toContain('M4 4h1v1h-1z');
    expect(svg).not.toMatch(/M[0-3] /);
  });
});
