// The documents' record actions and list tools, as the module screen's registries take them.
import { useState } from 'react';
import { obtenirBase } from '../engine/stockage';
import type { Fiche, ModuleDefinition } from '../engine/definitions/types';
import type { ActionFiche, ContexteExecution, ProprietesControleAction } from '../engine/ecran-module/actions-fiche';
import type { OutilListe, ProprietesOutilListe } from '../engine/ecran-module/outils-liste';
import { succes, type Resultat } from '../resultat';
import { exporterFicheVierge, exporterPdf, imprimerDocument, type DemandeDocument } from './actions';
import { basculerAlignement, useEtatAlignement } from './alignement-liste';
import { ouvrirApercu } from './apercu';
import { nombreAjustements } from './disposition-tableau';
import { exporterCsv, importerCsv } from './csv';
import type { TypeDocument } from './geometrie';
import { choisirOrientation, lireOrientation } from './orientation';
import { OutilsListe } from './OutilsListe';
import { SelecteurOrientation } from './SelecteurOrientation';
import { chargerParametres } from './parametres-organisation';

/** Phones: the viewer replaces the direct PDF of a record sheet ("PDF interne"). */
function surTelephone(): boolean {
  return typeof window !== 'undefined' && window.innerWidth < 640;
}

async function demande(
  module: ModuleDefinition,
  fiches: readonly Fiche[],
  typeDocument: TypeDocument,
  titre: string,
): Promise<DemandeDocument> {
  const structure = await chargerParametres(await obtenirBase());
  return { module, fiches, typeDocument, titre, orientation: lireOrientation(typeDocument), structure };
}

const demandeFiche = (fiches: readonly Fiche[], c: ContexteExecution) =>
  demande(c.module, fiches.slice(0, 1), 'fiche', c.module.objetCentral);

const ouvrir = async (d: Promise<DemandeDocument>): Promise<Resultat<unknown>> => {
  ouvrirApercu(await d);
  return succes(undefined);
};

export const ACTION_APERCU: ActionFiche = {
  id: 'apercu',
  ordre: 40,
  lieux: {
    fiche: { libelle: () => 'Aperçu' },
    feuille: { libelle: () => 'Consulter / PDF A4 interne', testId: (_m, f) => `action-pdf-ligne-${f?.id}` },
  },
  offerte: () => true,
  executer: (fiches, _outils, c) => ouvrir(demandeFiche(fiches, c)),
};

export const ACTION_IMPRIMER: ActionFiche = {
  id: 'imprimer',
  ordre: 50,
  lieux: {
    fiche: { libelle: () => 'Imprimer', testId: (m) => `imprimer-${m.id}` },
    feuille: { libelle: () => 'Imprimer A4' },
  },
  offerte: () => true,
  executer: async (fiches, _outils, c) => imprimerDocument(await demandeFiche(fiches, c)),
};

export const ACTION_PDF: ActionFiche = {
  id: 'pdf',
  ordre: 60,
  lieux: {
    fiche: { libelle: () => (surTelephone() ? 'PDF interne' : 'Exporter PDF'), testId: (m) => `pdf-${m.id}` },
    selection: { libelle: () => 'Exporter PDF sélection' },
  },
  offerte: () => true,
  executer: async (fiches, _outils, c) => {
    if (c.lieu === 'selection') {
      return exporterPdf(await demande(c.module, fiches, 'liste', `${c.module.nom} — Sélection`));
    }
    if (surTelephone()) return ouvrir(demandeFiche(fiches, c));
    return exporterPdf(await demandeFiche(fiches, c));
  },
};

/** The record sheet's orientation, remembered under `fiche`; the sheet's documents read it when built. */
function OrientationFiche(_p: ProprietesControleAction) {
  const [orientation, setOrientation] = useState(() => lireOrientation('fiche'));
  return (
    <SelecteurOrientation
      valeur={orientation}
      type="fiche"
      prefixe="orientation-fiche"
      surChoix={(o) => setOrientation(choisirOrientation('fiche', o).fiche)}
    />
  );
}

export const ACTION_ORIENTATION_FICHE: ActionFiche = {
  id: 'orientation-fiche',
  ordre: 35,
  lieux: { fiche: { libelle: () => 'Orientation', controle: OrientationFiche } },
  offerte: () => true,
};

export const ACTIONS_DOCUMENTS: readonly ActionFiche[] = [
  ACTION_ORIENTATION_FICHE,
  ACTION_APERCU,
  ACTION_IMPRIMER,
  ACTION_PDF,
];

function OutilsDocuments({ contexte, moyens, fermerTiroir }: ProprietesOutilListe) {
  const { module, droits } = contexte;
  const [orientation, setOrientation] = useState(() => lireOrientation('liste'));
  const alignement = useEtatAlignement(module.id);
  const annoncer = (r: Resultat<unknown>) => {
    if (r.message) moyens.afficherMessage(r.message);
  };
  return (
    <OutilsListe
      module={module}
      nbAffichees={contexte.affichees.length}
      peutEcrire={droits.peutEcrire}
      // The module screen's own group holds the phone's "Outils" toggle.
      telephone={false}
      orientationListe={orientation}
      nbAjustements={nombreAjustements(alignement.disposition)}
      alignementActif={alignement.actif}
      surImporterCsv={(fichier) => {
        fermerTiroir();
        void importerCsv(module, fichier, {
          peutEcrire: droits.peutEcrire,
          enregistrer: (valeurs) => moyens.ecrivain.enregistrer(module.table, valeurs),
          enregistrerLot: moyens.ecrivain.enregistrerLot?.bind(moyens.ecrivain, module.table),
        }).then(async (r) => {
          await moyens.donneesChangees();
          annoncer(r);
        });
      }}
      surExporterCsv={() => {
        fermerTiroir();
        void exporterCsv(module, contexte.affichees).then(annoncer);
      }}
      surOrientation={(o) => {
        choisirOrientation('liste', o);
        setOrientation(o);
      }}
      surAlignement={() => {
        fermerTiroir();
        basculerAlignement(module, contexte.affichees);
      }}
      surApercu={() => {
        fermerTiroir();
        void ouvrir(demande(module, contexte.affichees, 'liste', `État — ${module.nom}`));
      }}
      surFicheVierge={() => {
        fermerTiroir();
        void obtenirBase()
          .then(chargerParametres)
          .then((s) => exporterFicheVierge(module, s))
          .then(annoncer);
      }}
    />
  );
}

export const OUTIL_DOCUMENTS: OutilListe = {
  id: 'documents',
  ordre: 10,
  offert: () => true,
  composant: OutilsDocuments,
};
