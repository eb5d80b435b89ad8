import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BaseKorvex } from './base';
import { ouvrirBaseEssai } from './essai-base';
import { enregistrerFiche } from './fiches';
import { ajouterJournal, dernieresLignesJournal, lireJournal, sha256Hex, verifierJournal } from './journal';

let base: BaseKorvex;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

afterEach(() => {
  vi.restoreAllMocks();
});

async function remplir(n: number): Promise<void> {
  for (let i = 0; i < n; i++) await ajouterJournal(base, 'u', 'MAJ_PARAMETRES', 'structure', `ligne ${i}`);
}

describe('journal append', () => {
  it('never chains two lines to the same predecessor, even when callers do not await', async () => {
    await Promise.all([
      ...Array.from({ length: 20 }, (_, i) => ajouterJournal(base, 'u', 'MAJ_PARAMETRES', 'structure', `n${i}`)),
      ...Array.from({ length: 10 }, (_, i) => enregistrerFiche(base, 'caisse_plomberie', { id: `f${i}` }, 'u')),
    ]);
    const lignes = await lireJournal(base);
    expect(lignes).toHaveLength(30);
    expect(new Set(lignes.map((l) => l.hash_precedent)).size).toBe(30);
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 30 });
  });

  it('keeps the chain in journal order when the clock stands still or goes back', async () => {
    const horloge = vi.spyOn(Date, 'now').mockReturnValue(Date.parse('2026-03-01T08:15:30.123Z'));
    await remplir(5);
    horloge.mockReturnValue(Date.parse('2026-03-01T07:00:00.000Z'));
    await remplir(2);
    const lignes = await lireJournal(base);
    expect(lignes.map((l) => l.details)).toEqual([
      'ligne 0',
      'ligne 1',
      'ligne 2',
      'ligne 3',
      'ligne 4',
      'ligne 0',
      'ligne 1',
    ]);
    expect(lignes[0].horodatage).toBe('2026-03-01T08:15:30.123Z');
    expect(lignes[6].horodatage).toBe('2026-03-01T08:15:30.129Z');
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 7 });
  });
});

describe('digest', () => {
  // Lines written by older versions were hashed with Web Crypto: the in-script digest must agree.
  it.each([
    '',
    'a',
    '0'.repeat(64) + '|2026-11-01T08:00:00.000Z|patron|CREATION|chantiers:x|version=1',
    'Équipe — ½ €',
  ])("gives Web Crypto's hex for %j", async (texte) => {
    const attendu = Buffer.from(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(texte))).toString('hex');
    expect(sha256Hex(texte)).toBe(attendu);
  });
});

describe('verification', () => {
  it('finds an empty journal intact with 0 lines', async () => {
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 0 });
  });

  it.each([
    ['a changed detail', 3, (b: BaseKorvex, id: string) => b.journal.update(id, { details: 'ligne 3!' }), 3, 6],
    ['a removed line', 2, (b: BaseKorvex, id: string) => b.journal.delete(id), 2, 5],
    [
      'the first line in capitals',
      0,
      (b: BaseKorvex, id: string, h: string) => b.journal.update(id, { hash_courant: h.toUpperCase() }),
      0,
      6,
    ],
    [
      'a changed link',
      5,
      (b: BaseKorvex, id: string) => b.journal.update(id, { hash_precedent: '0'.repeat(64) }),
      5,
      6,
    ],
  ])('reports %s', async (_, position, alterer, anomalieIndex, total) => {
    await remplir(6);
    const cible = (await lireJournal(base))[position];
    await alterer(base, cible.id, cible.hash_courant);
    expect(await verifierJournal(base)).toEqual({ intact: false, total, anomalieIndex });
  });

  it('checks the whole journal across verification batches', async () => {
    await remplir(600);
    const lignes = await lireJournal(base);
    await base.journal.update(lignes[555].id, { utilisateur: 'intrus' });
    expect(await verifierJournal(base)).toEqual({ intact: false, total: 600, anomalieIndex: 555 });
  });
});

describe('latest lines', () => {
  it('gives the n last lines, newest first', async () => {
    await remplir(5);
    expect((await dernieresLignesJournal(base, 3)).map((l) => l.details)).toEqual(['ligne 4', 'ligne 3', 'ligne 2']);
  });
});
