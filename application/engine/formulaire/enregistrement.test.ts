import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../definitions';
import type { Ecrivain, IssueEcriture } from '../ecran-module/ecrivain';
import type { Fiche } from '../definitions/types';
import { fiche } from '../liste/essai-fiches';
import { changerValeur, etatModification, etatNouveau } from './etat';
import { enregistrerFormulaire } from './enregistrement';

const MODULE4 = MODULES[3];

const ENREGISTREE = { ok: true, valeur: { id: 'r9' } as Fiche } as const;

function ecrivain(issue: IssueEcriture): Ecrivain & { enregistrer: ReturnType<typeof vi.fn> } {
  return { enregistrer: vi.fn(async () => issue), supprimer: vi.fn() };
}

function nouveauValide() {
  let etat = etatNouveau(MODULE4, null);
  for (const [cle, valeur] of Object.entries({
    nom_complet: 'Mme Bouesso',
    telephone: '+242 06 000 00 00',
    quartier_adresse: 'Moungali',
  })) {
    etat = changerValeur(MODULE4, etat, cle, valeur);
  }
  return etat;
}

describe('saving the form', () => {
  it('refuses a reader before anything else', async () => {
    const e = ecrivain(ENREGISTREE);
    expect(await enregistrerFormulaire(MODULE4, nouveauValide(), false, e)).toEqual({
      ok: false,
      cause: 'role',
      message: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
    });
    expect(e.enregistrer).not.toHaveBeenCalled();
  });

  it('returns one error per faulty field and writes nothing', async () => {
    const e = ecrivain(ENREGISTREE);
    const issue = await enregistrerFormulaire(MODULE4, etatNouveau(MODULE4, null), true, e);
    expect(issue).toEqual({
      ok: false,
      cause: 'invalide',
      message: 'Le champ « Nom / Raison sociale » est obligatoire.',
      erreurs: {
        nom_complet: 'Le champ « Nom / Raison sociale » est obligatoire.',
        telephone: 'Le champ « Téléphone / WhatsApp » est obligatoire.',
        quartier_adresse: 'Le champ « Quartier / Chantier » est obligatoire.',
      },
    });
    expect(e.enregistrer).not.toHaveBeenCalled();
  });

  it.each<[string, boolean, IssueEcriture, object]>([
    ['new, saved', false, ENREGISTREE, { ok: true, valeur: { id: 'r9' }, message: 'Enregistrement créé avec succès.' }],
    ['edit, saved', true, ENREGISTREE, { ok: true, message: 'Modifications enregistrées.' }],
    [
      'saved with the answer\u2019s message',
      false,
      { ...ENREGISTREE, message: 'Hors ligne : …' },
      { ok: true, message: 'Hors ligne : …' },
    ],
    ['refused', false, { ok: false, message: '' }, { ok: false, message: 'Enregistrement non appliqué.' }],
    [
      'in conflict',
      true,
      { ok: false, cause: 'conflit', message: 'Conflit' },
      { ok: false, message: 'Conflit', cause: 'conflit' },
    ],
  ])('%s', async (_cas, edition, reponse, attendu) => {
    const etat = edition
      ? etatModification(MODULE4, fiche(MODULE4, nouveauValide().valeurs, { id: 'r9', version_enregistrement: 2 }))
      : nouveauValide();
    const e = ecrivain(reponse);
    expect(await enregistrerFormulaire(MODULE4, etat, true, e)).toMatchObject(attendu);
    expect(e.enregistrer).toHaveBeenCalledWith(
      'clients_plomberie',
      expect.objectContaining({ est_exemple: false }),
      edition ? 2 : undefined,
    );
  });
});
