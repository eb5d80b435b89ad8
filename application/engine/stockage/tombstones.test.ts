import { beforeEach, describe, expect, it } from 'vitest';
import { appliquerTombstones } from './appliquer-tombstones';
import type { BaseKorvex } from './base';
import { ouvrirBaseEssai } from './essai-base';
import { enregistrerFiche, listerFiches } from './fiches';
import { lireJournal } from './journal';
import { remplacerTablesDepuisSauvegarde } from './restauration';
import { fusionListesTombstones, fusionnerTombstones, lireTombstones, type Tombstone } from './tombstones';

const t = (table: string, id: string, deleted_by = 'u'): Tombstone => ({
  table,
  id,
  deleted_at: '2026-01-01T00:00:00.000Z',
  deleted_by,
});

let base: BaseKorvex;
beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

describe('merging Tombstones', () => {
  it('replaces in place, appends new pairs, keeps the last 2 000', () => {
    const fusion = fusionListesTombstones([t('a', '1'), t('a', '2')], [t('a', '1', 'autre'), t('b', '1')]);
    expect(fusion).toEqual([t('a', '1', 'autre'), t('a', '2'), t('b', '1')]);
    const grande = Array.from({ length: 1999 }, (_, i) => t('a', `${i}`));
    expect(
      fusionListesTombstones(grande, [t('b', 'x'), t('b', 'y')])
        .map((e) => e.id)
        .slice(0, 2),
    ).toEqual(['1', '2']);
  });

  it('keeps only entries naming a table and an id', async () => {
    const sansId = { table: 'a', id: null };
    await base.meta.put({ cle: 'tombstones_sync', valeur: [{}, { foo: 1 }, { table: 'a' }, { id: '1' }, t('a', '1')] });
    expect(await lireTombstones(base)).toEqual([t('a', '1')]);
    expect(await fusionnerTombstones(base, [sansId, null, 'x', t('b', '2')])).toEqual([t('a', '1'), t('b', '2')]);
  });

  it('forgets a Tombstone whose id was received as a number when record "5" is saved again', async () => {
    await fusionnerTombstones(base, [{ ...t('stocks_plomberie', '5'), id: 5 }]);
    await enregistrerFiche(base, 'stocks_plomberie', { id: '5' }, 'u');
    expect(await lireTombstones(base)).toEqual([]);
  });

  it('treats a stored value that is not a list as empty', async () => {
    await base.meta.put({ cle: 'tombstones_sync', valeur: { pas: 'une liste' } });
    expect(await lireTombstones(base)).toEqual([]);
    expect(await fusionnerTombstones(base, [t('a', '1')])).toEqual([t('a', '1')]);
    expect(await lireTombstones(base)).toEqual([t('a', '1')]);
  });
});

describe('applying Tombstones', () => {
  it('deletes known records, remembers every entry, journals only real deletions', async () => {
    await enregistrerFiche(base, 'stocks_plomberie', { id: 's1' }, 'u');
    const avant = (await lireJournal(base)).length;
    const n = await appliquerTombstones(
      base,
      [t('stocks_plomberie', 's1'), t('stocks_plomberie', 'absent'), t('comptes', 'c1'), t('stocks_plomberie', '')],
      'sync',
    );
    expect(n).toBe(1);
    expect(await listerFiches(base, 'stocks_plomberie')).toEqual([]);
    expect((await lireTombstones(base)).map((e) => `${e.table}:${e.id}`)).toEqual([
      'stocks_plomberie:s1',
      'stocks_plomberie:absent',
      'comptes:c1',
      'stocks_plomberie:',
    ]);
    const journal = await lireJournal(base);
    expect(journal.slice(avant).map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['sync', 'SYNC_TOMBSTONES', 'sync_locale', 'nb=1'],
    ]);
    expect(await appliquerTombstones(base, [t('comptes', 'c2')], 'sync')).toBe(0);
    expect(await lireJournal(base)).toHaveLength(journal.length);
    expect(await appliquerTombstones(base, [], 'sync')).toBe(0);
  });
});

describe('replacing tables from a backup', () => {
  it('refills the tables present, stores the settings, leaves the rest and journals the counts', async () => {
    await enregistrerFiche(base, 'stocks_plomberie', { id: 'ancien' }, 'u');
    await enregistrerFiche(base, 'clients_plomberie', { id: 'garde' }, 'u');
    const ligne = { id: 'r1', version_enregistrement: 7, modifie_le: '2025-01-01T00:00:00.000Z' };
    const comptes = await remplacerTablesDepuisSauvegarde(
      base,
      {
        stocks_plomberie: [ligne, { ...ligne, id: 'r2' }],
        caisse_plomberie: [],
        baremes_plomberie: 'non',
        structure: { nomOrganisme: 'X' },
      },
      'proprietaire',
    );
    expect(comptes).toEqual({ tablesRestaurees: 2, lignesRestaurees: 2, structure: { nomOrganisme: 'X' } });
    expect(await listerFiches(base, 'stocks_plomberie')).toEqual([ligne, { ...ligne, id: 'r2' }]);
    expect((await listerFiches(base, 'clients_plomberie')).map((f) => f.id)).toEqual(['garde']);
    expect((await base.parametres.get('structure'))?.valeur).toEqual({ nomOrganisme: 'X' });
    expect((await lireJournal(base)).at(-1)).toMatchObject({
      action: 'RESTAURATION_SAUVEGARDE',
      cible: 'base_locale',
      details: 'tables=2;lignes=2',
    });
  });

  it('leaves every table as it was when a row cannot be written', async () => {
    await enregistrerFiche(base, 'stocks_plomberie', { id: 'ancien' }, 'u');
    await expect(
      remplacerTablesDepuisSauvegarde(base, { interventions_plomberie: [], stocks_plomberie: [{ sansId: 1 }] }, 'u'),
    ).rejects.toThrow();
    expect((await listerFiches(base, 'stocks_plomberie')).map((f) => f.id)).toEqual(['ancien']);
  });
});
