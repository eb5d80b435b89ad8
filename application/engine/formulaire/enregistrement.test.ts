import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../definitions';
import type { Ecrivain, IssueEcriture } from '../ecran-module/ecrivain';
import { fiche } from '../liste/fiches-test';
import { changerValeur, etatModification, etatNouveau } from './etat';
import { enregistrerFormulaire } from './enregistrement';

const MODULE4 = MODULES[3];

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
    const e = ecrivain({ ok: true });
    expect(await enregistrerFormulaire(MODULE4, nouveauValide(), false, e)).toEqual({
      issue: 'role',
      message: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
    });
    expect(e.enregistrer).not.toHaveBeenCalled();
  });

  it('returns one error per faulty field and writes nothing', async () => {
    const e = ecrivain({ ok: true });
    const issue = await enregistrerFormulaire(MODULE4, etatNouveau(MODULE4, null), true, e);
    expect(issue).toEqual({
      issue: 'invalide',
      erreurs: {
        nom_complet: 'Le champ « Nom / Raison sociale » est obligatoire.',
        telephone: 'Le champ « Téléphone / WhatsApp » est obligatoire.',
        quartier_adresse: 'Le champ « Quartier / Chantier » est obligatoire.',
      },
    });
    expect(e.enregistrer).not.toHaveBeenCalled();
  });

  it.each<[string, boolean, IssueEcriture, object]>([
    ['new, saved', false, { ok: true }, { issue: 'succes', message: 'Enregistrement créé avec succès.' }],
    ['edit, saved', true, { ok: true }, { issue: 'succes', message: 'Modifications enregistrées.' }],
    [
      'saved with the answer\u2019s message',
      false,
      { ok: true, message: 'Hors ligne : …' },
      { issue: 'succes', message: 'Hors ligne : …' },
    ],
    ['refused', false, { ok: false }, { issue: 'echec', message: 'Enregistrement non appliqué.', conflit: false }],
    [
      'in conflict',
      true,
      { ok: false, conflit: true, message: 'Conflit' },
      { issue: 'echec', message: 'Conflit', conflit: true },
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
