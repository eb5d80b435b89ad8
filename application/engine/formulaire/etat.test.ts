import { describe, expect, it } from 'vitest';
import { aujourdhui } from '../champs/dates';
import { MODULES } from '../definitions';
import type { ModuleDefinition } from '../definitions/types';
import { fiche } from '../liste/essai-fiches';
import { changerValeur, etatModification, etatNouveau, valeursAEnregistrer, type EtatFormulaire } from './etat';

const [MODULE1, MODULE2] = MODULES;

describe('record form state', () => {
  it('starts a new record from its defaults', () => {
    const etat = etatNouveau(MODULE1, null);
    expect(etat.valeurs).toMatchObject({
      date_intervention: aujourdhui(),
      type_intervention: 'Installation sanitaire complète (WC, Douche, Lavabo)',
      quantite: '',
      montant_total: 0,
      reste_a_payer: 0,
    });
    expect(String(etat.valeurs.numero_chantier)).toMatch(/^INT-\d{4}-\d{4}$/);
    expect([etat.idEdition, etat.modifie]).toEqual([null, false]);
  });

  it('takes the draft, and defaults only where the draft is empty', () => {
    const brouillon = {
      numero_chantier: 'INT-2026-0001',
      nom_client: 'Mme Bouesso',
      quantite: 2,
      prix_unitaire: 1000,
      statut: '  ',
      inconnu: 'x',
    };
    const etat = etatNouveau(MODULE1, brouillon);
    expect(etat.valeurs).toMatchObject({
      numero_chantier: 'INT-2026-0001',
      nom_client: 'Mme Bouesso',
      montant_total: 2000,
      statut: 'Devis validé / Tranchées',
    });
    expect(etat.valeurs).not.toHaveProperty('inconnu');
  });

  it('edits a record with its values, its id and its version', () => {
    const stockee = fiche(
      MODULE2,
      { code_tarif: 'TAR-1', prix_unitaire: 500 },
      { id: 'r1', version_enregistrement: 3 },
    );
    const etat = etatModification(MODULE2, stockee);
    expect(etat).toMatchObject({ idEdition: 'r1', baseVersion: 3, modifie: false });
    expect(etat.valeurs).toMatchObject({ id: 'r1', code_tarif: 'TAR-1', designation: '', prix_unitaire: 500 });
    expect(etatModification(MODULE2, { ...stockee, version_enregistrement: undefined as never }).baseVersion).toBe(1);
  });

  it('recomputes computed fields on each change, marks the form dirty and clears that field\u2019s error', () => {
    let etat: EtatFormulaire = { ...etatNouveau(MODULE1, null), erreurs: { quantite: 'x', prix_unitaire: 'y' } };
    etat = changerValeur(MODULE1, etat, 'quantite', 3);
    etat = changerValeur(MODULE1, etat, 'prix_unitaire', 25000);
    etat = changerValeur(MODULE1, etat, 'montant_verse', 80000);
    expect(etat.valeurs).toMatchObject({ montant_total: 75000, reste_a_payer: 0 });
    expect(etat.modifie).toBe(true);
    expect(etat.erreurs).toEqual({});
  });

  it('copies the unit price of a chosen referenced record', () => {
    const module: ModuleDefinition = {
      ...MODULE1,
      champs: [...MODULE1.champs, { cle: 'tarif', libelle: 'Tarif appliqué', reference: 'baremes_plomberie' }],
    };
    const tarifs = [fiche(MODULE2, { designation: 'Pose WC', prix_unitaire: 42000 })];
    const etat = changerValeur(module, etatNouveau(module, null), 'tarif', 'Pose WC', { baremes_plomberie: tarifs });
    expect(etat.valeurs).toMatchObject({ tarif: 'Pose WC', prix_unitaire: 42000 });
    const autre = changerValeur(module, etatNouveau(module, null), 'tarif', 'Pose W', { baremes_plomberie: tarifs });
    expect(autre.valeurs.prix_unitaire).toBe('');
  });

  it('hands the writer real values: computed fields, no example flag, the id only when editing', () => {
    const exemple = fiche(
      MODULE2,
      { code_tarif: 'TAR-1', prix_unitaire: 500, cout_revient: 100 },
      { id: 'ex-module2-1', est_exemple: true },
    );
    const edition = valeursAEnregistrer(
      MODULE2,
      changerValeur(MODULE2, etatModification(MODULE2, exemple), 'prix_unitaire', 900),
    );
    expect(edition).toMatchObject({ id: 'ex-module2-1', est_exemple: false, marge_unitaire: 800 });
    expect(valeursAEnregistrer(MODULE2, etatNouveau(MODULE2, { id: 'vole' }))).not.toHaveProperty('id');
  });
});
