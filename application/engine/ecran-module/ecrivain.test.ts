import 'fake-indexeddb/auto';
import { describe, expect, it, vi } from 'vitest';
import { listerFiches, lireJournal, obtenirBase, verifierJournal } from '../stockage';
import type { Mutation, ReponseMutation } from '../../mutation';
import { completerFicheDistante, ecrivainDistant, ecrivainLocal } from './ecrivain';

const MAINTENANT = '2026-11-20T08:00:00.000Z';

describe('remote writer', () => {
  it('completes a new record and an edited one before sending', () => {
    const nouveau = completerFicheDistante({ designation: 'Coude' }, undefined, MAINTENANT);
    expect(nouveau).toMatchObject({
      version_enregistrement: 1,
      cree_le: MAINTENANT,
      modifie_le: MAINTENANT,
      est_formation: false,
    });
    expect(nouveau.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(nouveau.op_uuid).not.toBe(nouveau.id);
    const edite = completerFicheDistante(
      { id: 'r1', op_uuid: 'op-1', cree_le: '2026-01-01T00:00:00.000Z' },
      4,
      MAINTENANT,
    );
    expect(edite).toMatchObject({
      id: 'r1',
      op_uuid: 'op-1',
      version_enregistrement: 5,
      cree_le: '2026-01-01T00:00:00.000Z',
    });
  });

  it.each<[string, ReponseMutation, object]>([
    [
      'conflict',
      { ok: false, conflit: true, message: '' },
      {
        ok: false,
        cause: 'conflit',
        message: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
      },
    ],
    [
      'conflict with its message',
      { ok: false, conflit: true, message: 'HTTP 409' },
      { ok: false, message: 'HTTP 409' },
    ],
    [
      'offline',
      { ok: true, valeur: undefined, horsLigne: true },
      { ok: true, message: 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.' },
    ],
    ['accepted', { ok: true, valeur: { id: 'du-maitre' } }, { ok: true, valeur: { id: 'du-maitre' } }],
    ['refused', { ok: false, message: '' }, { ok: false, message: "Enregistrement refusé par l'appareil maître." }],
    [
      'refused with its message',
      { ok: false, message: 'Action refusée pour votre rôle.' },
      { ok: false, message: 'Action refusée pour votre rôle.' },
    ],
  ])('reports a save answered %s', async (_cas, reponse, attendu) => {
    const envoyer = vi.fn(async (_m: Mutation) => reponse);
    const issue = await ecrivainDistant(envoyer).enregistrer('stocks_plomberie', { id: 'r1' }, 2);
    expect(issue).toMatchObject(attendu);
    expect(envoyer.mock.calls[0][0]).toMatchObject({
      type: 'upsert',
      table: 'stocks_plomberie',
      base_version: 2,
      record: { id: 'r1', version_enregistrement: 3 },
    });
  });

  it('sends no base version for a new record', async () => {
    const envoyer = vi.fn(async (_m: Mutation): Promise<ReponseMutation> => ({ ok: true, valeur: undefined }));
    await ecrivainDistant(envoyer).enregistrer('stocks_plomberie', { designation: 'Coude' });
    expect(envoyer.mock.calls[0][0]).not.toHaveProperty('base_version');
  });

  it('deletes one id at a time and stops at the first refusal, naming the ids that went before it', async () => {
    const reponses: ReponseMutation[] = [
      { ok: true, valeur: undefined },
      { ok: true, valeur: undefined, horsLigne: true },
      { ok: false, message: '' },
      { ok: true, valeur: undefined },
    ];
    const envoyer = vi.fn(async (_m: Mutation) => reponses.shift()!);
    const issue = await ecrivainDistant(envoyer).supprimer('caisse_plomberie', ['a', 'b', 'c', 'd']);
    expect(issue).toEqual({ ok: false, message: "Suppression refusée par l'appareil maître.", supprimes: ['a', 'b'] });
    expect(envoyer.mock.calls.map((c) => c[0])).toEqual([
      { type: 'delete', table: 'caisse_plomberie', id: 'a' },
      { type: 'delete', table: 'caisse_plomberie', id: 'b' },
      { type: 'delete', table: 'caisse_plomberie', id: 'c' },
    ]);
  });
});

describe('local writer in bulk', () => {
  it('keeps the good records around a bad one, each with its outcome and its chained journal line', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const illisible = { id: 'mauvais', designation: () => 'pas une valeur' } as unknown as Record<string, string>;
    const issues = await ecrivainLocal('import', false).enregistrerLot!('stocks_plomberie', [
      { id: 'a', designation: 'Coude' },
      { id: 'b', designation: 'Té' },
      illisible,
      { id: 'c', designation: 'Manchon' },
    ]);
    expect(issues.map((i) => i.ok)).toEqual([true, true, false, true]);
    expect(issues[2]).toMatchObject({ cause: 'stockage' });
    const base = await obtenirBase();
    expect((await listerFiches(base, 'stocks_plomberie')).map((f) => f.id).sort()).toEqual(['a', 'b', 'c']);
    expect((await lireJournal(base)).map((l) => l.cible)).toEqual([
      'stocks_plomberie:a',
      'stocks_plomberie:b',
      'stocks_plomberie:c',
    ]);
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 3 });
    vi.restoreAllMocks();
  });
});
