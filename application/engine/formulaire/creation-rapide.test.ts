import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../definitions';
import type { Ecrivain, IssueEcriture } from '../ecran-module/ecrivain';
import type { Fiche } from '../definitions/types';
import { champsCreationRapide, creerRapidement, ouvrirCreationRapide } from './creation-rapide';

const [MODULE1, , MODULE3] = MODULES;

const ENREGISTREE = { ok: true, valeur: { id: 'n1', designation: 'Coude 32' } as unknown as Fiche } as const;

function ecrivain(issue: IssueEcriture): Ecrivain {
  return { enregistrer: vi.fn(async () => issue), supprimer: vi.fn() };
}

describe('quick-create', () => {
  it('offers the first six fields that are neither computed nor text areas, with their defaults', () => {
    expect(champsCreationRapide(MODULE1).map((c) => c.cle)).toEqual([
      'numero_chantier',
      'date_intervention',
      'date_fin_prevue',
      'nom_client',
      'type_intervention',
      'reseau_materiau',
    ]);
    expect(ouvrirCreationRapide(MODULE3, 'materiel').valeurs).toMatchObject({ statut: 'Disponible', valeur_stock: 0 });
  });

  it.each<[string, boolean, Record<string, unknown>, IssueEcriture, object]>([
    ['a reader', false, {}, ENREGISTREE, { ok: false, message: 'Rôle Lecteur : création refusée.' }],
    [
      'a missing field, first error only',
      true,
      { designation: '' },
      ENREGISTREE,
      { ok: false, message: 'Le champ « Tuyau / Raccord / Robinet » est obligatoire.' },
    ],
    [
      'a refused save',
      true,
      { designation: 'Coude 32', stock_actuel: 2, seuil_alerte: 1, prix_unitaire: 500 },
      { ok: false, message: '' },
      { ok: false, message: 'Création rapide refusée.' },
    ],
    [
      'a saved record',
      true,
      { designation: 'Coude 32', stock_actuel: 2, seuil_alerte: 1, prix_unitaire: 500 },
      ENREGISTREE,
      { ok: true, valeur: 'Coude 32', message: 'Matériel plomberie « Coude 32 » créé et sélectionné.' },
    ],
  ])('%s', async (_cas, peutEcrire, valeurs, reponse, attendu) => {
    const etat = ouvrirCreationRapide(MODULE3, 'materiel');
    const e = ecrivain(reponse);
    expect(await creerRapidement({ ...etat, valeurs: { ...etat.valeurs, ...valeurs } }, peutEcrire, e)).toEqual(
      attendu,
    );
  });

  it('checks dates with the label in front of the message', async () => {
    const etat = ouvrirCreationRapide(MODULE1, 'chantier');
    const issue = await creerRapidement(
      { ...etat, valeurs: { ...etat.valeurs, date_intervention: '31/02/2026', nom_client: 'M. Loko' } },
      true,
      ecrivain(ENREGISTREE),
    );
    expect(issue).toEqual({ ok: false, message: "Date début : La date 31/02/2026 n'existe pas dans le calendrier." });
  });
});
