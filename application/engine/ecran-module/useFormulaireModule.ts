// The record form as the module screen runs it: opening (new, edit), each change with its
// draft, saving through the writer, the unsaved-changes dialog and quick-create.
import { useEffect, useRef, useState } from 'react';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { cleBrouillon, ecrireBrouillon, effacerBrouillon, lireBrouillon } from '../formulaire/brouillon';
import { creerRapidement, ouvrirCreationRapide, type EtatCreationRapide } from '../formulaire/creation-rapide';
import { enregistrerFormulaire } from '../formulaire/enregistrement';
import { changerValeur, etatModification, etatNouveau, type EtatFormulaire } from '../formulaire/etat';
import { MESSAGES_ECRIVAIN_LOCAL, MESSAGES_FORMULAIRE } from '../messages';
import { ecouterChangements } from '../stockage';
import type { FichesChargees } from './chargement';
import type { Ecrivain } from './ecrivain';
import type { Tables } from './useChargementModule';

export interface EntreesFormulaireModule {
  module: ModuleDefinition;
  modeFormation: boolean;
  peutEcrire: boolean;
  ecrivain: Ecrivain;
  references: Tables;
  afficherMessage(message: string): void;
  /** Shows the form view (the list state is remembered first). */
  montrerFormulaire(): void;
  /** Back to the list; the screen closes the form through `fermer`. */
  retourListe(): void;
  /** After a save: the record saved becomes the open record, the shell is told, the list reloads. */
  surEnregistre(fiche: Fiche): Promise<unknown>;
  recharger(): Promise<FichesChargees>;
}

export function useFormulaireModule(e: EntreesFormulaireModule) {
  const { module, modeFormation, ecrivain } = e;
  const [formulaire, setFormulaire] = useState<EtatFormulaire | null>(null);
  const [protectionSaisie, setProtectionSaisie] = useState(false);
  const [creationRapide, setCreationRapide] = useState<EtatCreationRapide | null>(null);
  const [enCours, setEnCours] = useState(false);
  const brouillon = cleBrouillon(module.id, modeFormation);
  const avis = useAvisAutreAppareil(module.table, formulaire?.idEdition ?? null);

  const changerChamp = (cle: string, valeur: unknown, references = e.references) => {
    if (!formulaire) return;
    const suivant = changerValeur(module, formulaire, cle, valeur, references);
    setFormulaire(suivant);
    if (suivant.idEdition === null) ecrireBrouillon(brouillon, suivant.valeurs);
  };

  const enregistrer = async () => {
    if (!formulaire || enCours) return;
    setEnCours(true);
    try {
      const issue = await enregistrerFormulaire(module, formulaire, e.peutEcrire, ecrivain);
      if (issue.ok) {
        if (formulaire.idEdition === null) effacerBrouillon(brouillon);
        e.afficherMessage(issue.message ?? '');
        await e.surEnregistre(issue.valeur);
      } else if (issue.cause === 'role') {
        e.afficherMessage(issue.message);
      } else if (issue.cause === 'invalide') {
        setFormulaire({ ...formulaire, erreurs: issue.erreurs ?? {} });
        setProtectionSaisie(false);
      } else if (issue.cause !== 'stockage') {
        e.afficherMessage(issue.message);
        setProtectionSaisie(false);
        if (issue.cause === 'conflit') e.retourListe();
      }
      // A store failure leaves the form open with its values and no new message.
    } finally {
      setEnCours(false);
    }
  };

  const creerRapide = async () => {
    if (!creationRapide || enCours) return;
    setEnCours(true);
    try {
      const issue = await creerRapidement(creationRapide, e.peutEcrire, ecrivain);
      if (!issue.ok) {
        setCreationRapide({ ...creationRapide, erreur: issue.message });
        // The store's failure also reaches the message line, which outlives the dialog.
        if (issue.cause === 'stockage') e.afficherMessage(issue.message);
        return;
      }
      const cle = creationRapide.cleChamp;
      setCreationRapide(null);
      const charge = await e.recharger();
      changerChamp(cle, issue.valeur, charge.references);
      e.afficherMessage(issue.message ?? '');
    } finally {
      setEnCours(false);
    }
  };

  return {
    formulaire,
    protectionSaisie,
    creationRapide,
    enCours,
    modifie: formulaire?.modifie === true,
    changerChamp,
    /** What another device did to the record being edited; empty when nothing. */
    avis: avis.texte,
    ouvrirNouveau() {
      if (!e.peutEcrire) return e.afficherMessage(MESSAGES_FORMULAIRE.creationRefusee);
      avis.oublier();
      setFormulaire(etatNouveau(module, lireBrouillon(brouillon)));
      e.montrerFormulaire();
    },
    ouvrirModification(fiche: Fiche) {
      if (!e.peutEcrire) return e.afficherMessage(MESSAGES_FORMULAIRE.modificationRefusee);
      avis.oublier();
      setFormulaire(etatModification(module, fiche));
      e.montrerFormulaire();
    },
    enregistrer: () => void enregistrer(),
    /** Leaving a dirty form asks first; true when the dialog opened. */
    demanderProtection(): boolean {
      if (!formulaire?.modifie) return false;
      setProtectionSaisie(true);
      return true;
    },
    fermerProtection: () => setProtectionSaisie(false),
    ouvrirCreationRapide: (cleChamp: string, cible: ModuleDefinition) =>
      setCreationRapide(ouvrirCreationRapide(cible, cleChamp)),
    changerCreationRapide: (cle: string, valeur: unknown) =>
      setCreationRapide((c) => (c ? { ...c, valeurs: { ...c.valeurs, [cle]: valeur }, erreur: '' } : c)),
    creerRapide: () => void creerRapide(),
    fermerCreationRapide: () => setCreationRapide(null),
    /** Closes the form and its dialogs. */
    fermer() {
      avis.oublier();
      setFormulaire(null);
      setProtectionSaisie(false);
      setCreationRapide(null);
    },
  };
}

export type FormulaireModule = ReturnType<typeof useFormulaireModule>;

/**
 * The notice of an open edit whose record another device changed or deleted meanwhile. The typed
 * values stay as they are; the save then meets the version check.
 */
function useAvisAutreAppareil(table: string, idEdition: string | null) {
  const [avis, setAvis] = useState<{ id: string; texte: string } | null>(null);
  const idOuvert = useRef(idEdition);
  idOuvert.current = idEdition;
  useEffect(
    () =>
      ecouterChangements((changements) => {
        for (const c of changements) {
          if (c.table !== table || c.id !== idOuvert.current || c.provenance === undefined) continue;
          const texte = c.supprimee
            ? MESSAGES_ECRIVAIN_LOCAL.supprimeeAilleurs
            : MESSAGES_ECRIVAIN_LOCAL.modifieeAilleurs;
          setAvis({ id: c.id, texte: texte(c.provenance.utilisateur, c.provenance.appareil) });
        }
      }),
    [table],
  );
  return {
    texte: avis !== null && avis.id === idEdition ? avis.texte : '',
    oublier: () => setAvis(null),
  };
}
