// The documents' record actions and list tools, as the module screen's registries take them.
import { useState, useSyncExternalStore } from 'react';
import type { Fiche } from '../engine/definitions/types';
import type {
  ActionFiche,
  ContexteAction,
  ContexteExecution,
  OutilsAction,
  ProprietesControleAction,
} from '../engine/ecran-module/actions-fiche';
import type { OutilListe, ProprietesOutilListe } from '../engine/ecran-module/outils-liste';
import { succes, type Resultat } from '../resultat';
import { exporterFicheVierge, exporterPdf, imprimerDocument, type DemandeDocument } from './actions';
import { basculerAlignement, useEtatAlignement } from './alignement-liste';
import { preparerPdf } from './pdf';
import { ouvrirApercu } from './apercu';
import {
  choisirOrientationListe,
  demandeModule,
  orientationListe,
  orientationVierge,
  parametresDocuments,
  sAbonnerOrientationListe,
} from './demande-module';
import { nombreAjustements } from './disposition-tableau';
import { exporterCsv, importerCsv } from './csv';
import { choisirOrientation, lireOrientation } from './orientation';
import { OutilsListe } from './OutilsListe';
import { SelecteurOrientation } from './SelecteurOrientation';

/** Phones: the viewer replaces the direct PDF of a record sheet ("PDF interne"). */
const surTelephone = (c: ContexteAction) => c.classeEcran === 'telephone';

const demandeFiche = (fiches: readonly Fiche[], c: ContexteExecution) =>
  demandeModule(c, fiches.slice(0, 1), 'fiche', c.module.objetCentral);

/** The viewer's sentences go to the module screen's message line, where they stay once it closes. */
const ouvrir = (demande: DemandeDocument, outils: Pick<OutilsAction, 'afficherMessage'>): Resultat<unknown> => {
  ouvrirApercu(demande, { surMessage: outils.afficherMessage });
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
  executer: async (fiches, outils, c) => ouvrir(demandeFiche(fiches, c), outils),
};

export const ACTION_IMPRIMER: ActionFiche = {
  id: 'imprimer',
  ordre: 50,
  lieux: {
    fiche: { libelle: () => 'Imprimer', testId: (m) => `imprimer-${m.id}` },
    feuille: { libelle: () => 'Imprimer A4' },
  },
  offerte: () => true,
  executer: (fiches, _outils, c) => imprimerDocument(demandeFiche(fiches, c)),
};

export const ACTION_PDF: ActionFiche = {
  id: 'pdf',
  ordre: 60,
  lieux: {
    fiche: { libelle: (_n, c) => (surTelephone(c) ? 'PDF interne' : 'Exporter PDF'), testId: (m) => `pdf-${m.id}` },
    selection: { libelle: () => 'Exporter PDF sélection' },
  },
  offerte: () => true,
  // The PDF worker loads the builder while the pointer is still on its way to the button.
  preparer: preparerPdf,
  executer: async (fiches, outils, c) => {
    if (c.lieu === 'selection') return exporterPdf(demandeModule(c, fiches, 'liste', `${c.module.nom} — Sélection`));
    if (surTelephone(c)) return ouvrir(demandeFiche(fiches, c), outils);
    return exporterPdf(demandeFiche(fiches, c));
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
  const { module, droits, visite } = contexte;
  const orientation = useSyncExternalStore(sAbonnerOrientationListe, () => orientationListe(visite));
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
      surOrientation={(o) => choisirOrientationListe(visite, o)}
      surAlignement={() => {
        fermerTiroir();
        basculerAlignement(module, contexte.affichees);
      }}
      surApercu={() => {
        fermerTiroir();
        ouvrirApercu(demandeModule(contexte, contexte.affichees, 'liste', `État — ${module.nom}`), {
          surMessage: moyens.afficherMessage,
          surOrientation: (o) => choisirOrientationListe(visite, o),
        });
      }}
      surPreparerPdf={preparerPdf}
      surFicheVierge={() => {
        fermerTiroir();
        void exporterFicheVierge(module, parametresDocuments(contexte), orientationVierge(visite)).then(annoncer);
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
