// What the module screen draws: the contextual bar of the form and detail views, the current
// view, and the dialogs over it. The screen gives each its state and handlers.
import type { Dispatch, SetStateAction } from 'react';
import { BarreRetour } from '../../interface/BarreRetour';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { DialogueCreationRapide } from '../formulaire/DialogueCreationRapide';
import { DialogueModifications } from '../formulaire/DialogueModifications';
import { VueFormulaire } from '../formulaire/VueFormulaire';
import { TOUS_STATUTS } from '../liste';
import { triApresClic } from '../liste/tri';
import type { VueModule } from './contrat';
import { DialogueSuppression } from './DialogueSuppression';
import type { PartageEcranModule, ProprietesEcranModuleComplet } from './proprietes-ecran';
import { FeuilleActionsLigne } from './FeuilleActionsLigne';
import { GroupeOutilsListe } from './GroupeOutilsListe';
import type { MoyensOutilListe, OutilListe } from './outils-liste';
import type { useActionsModule } from './useActionsModule';
import type { useChargementModule } from './useChargementModule';
import type { useCriteresModule } from './useCriteresModule';
import type { FormulaireModule } from './useFormulaireModule';
import type { useSuppressionModule } from './useSuppressionModule';
import { VueFiche } from './VueFiche';
import { VueListe } from './VueListe';
import { sansPresentation } from './presentation-liste';

type ActionsModule = ReturnType<typeof useActionsModule>;

const AUCUN_OUTIL: readonly OutilListe[] = [];

export function BarreContextuelleModule(p: {
  module: ModuleDefinition;
  vue: VueModule;
  edition: boolean;
  surQuitter(): void;
}) {
  const titre =
    p.vue === 'formulaire'
      ? `${p.edition ? 'Modifier' : 'Nouveau'} · ${p.module.objetCentral}`
      : `Fiche · ${p.module.objetCentral}`;
  return (
    <BarreRetour
      classe="korvex-barre-contextuelle"
      testId="barre-contextuelle-module"
      testIdRetour="btn-retour-vue-module"
      surRetour={p.surQuitter}
    >
      <span className="korvex-barre-contextuelle-titre">{titre}</span>
      <button
        type="button"
        className="korvex-bouton-discret"
        data-testid="btn-fermer-vue-module"
        onClick={p.surQuitter}
      >
        {p.vue === 'formulaire' ? 'Annuler' : 'Fermer'}
      </button>
    </BarreRetour>
  );
}

export interface ProprietesVuesModule {
  ecran: ProprietesEcranModuleComplet & PartageEcranModule;
  module: ModuleDefinition;
  vue: VueModule;
  donnees: ReturnType<typeof useChargementModule>;
  liste: ReturnType<typeof useCriteresModule>;
  affichees: readonly Fiche[];
  selection: ReadonlySet<string>;
  surSelection: Dispatch<SetStateAction<ReadonlySet<string>>>;
  formulaire: FormulaireModule;
  actions: ActionsModule;
  moyensOutils: MoyensOutilListe;
  surQuitter(): void;
}

/** The current view: the list, the form or the open record. */
export function VuesModule(p: ProprietesVuesModule) {
  const { module, ecran, donnees, formulaire } = p;
  const telephone = ecran.classeEcran === 'telephone';
  const { criteres, changerCriteres } = p.liste;
  if (p.vue === 'formulaire' && formulaire.formulaire) {
    return (
      <VueFormulaire
        module={module}
        etat={formulaire.formulaire}
        devise={ecran.devise}
        telephone={telephone}
        grandEcran={!telephone}
        enregistrementEnCours={formulaire.enCours}
        tablesReference={donnees.references}
        surChangement={formulaire.changerChamp}
        surEnregistrer={formulaire.enregistrer}
        surQuitter={p.surQuitter}
        surEntrainement={ecran.modeFormation ? undefined : ecran.surDemarrerFormation}
        surCreationRapide={formulaire.ouvrirCreationRapide}
        avis={formulaire.avis}
      />
    );
  }
  if (p.vue === 'fiche' && donnees.ficheOuverte) {
    return (
      <VueFiche
        module={module}
        fiche={donnees.ficheOuverte}
        devise={ecran.devise}
        grandEcran={!telephone}
        actions={p.actions.proprietes}
        surRetourListe={p.surQuitter}
      />
    );
  }
  if (p.vue !== 'liste') return null;
  const outils = (
    <GroupeOutilsListe
      outils={ecran.outilsListe ?? AUCUN_OUTIL}
      contexte={{
        ...p.actions.proprietes.contexte,
        toutes: donnees.fiches,
        affichees: p.affichees,
        selectionnees: donnees.fiches.filter((f) => p.selection.has(f.id)),
      }}
      moyens={p.moyensOutils}
      telephone={telephone}
    />
  );
  return (
    <VueListe
      module={module}
      toutes={donnees.fiches}
      fiches={p.affichees}
      chargement={donnees.chargement}
      criteres={criteres}
      devise={ecran.devise}
      selection={p.selection}
      telephone={telephone}
      peutEcrire={ecran.droits.peutEcrire}
      outils={outils}
      usePresentation={ecran.presentationListe ?? sansPresentation}
      actions={p.actions.proprietes}
      surRecherche={(recherche) => changerCriteres({ recherche })}
      surFiltre={(filtreStatut) => changerCriteres({ filtreStatut })}
      surTri={(cle) => changerCriteres(triApresClic(criteres, cle))}
      surEffacerFiltres={() => changerCriteres({ recherche: '', filtreStatut: TOUS_STATUTS })}
      surAjouter={formulaire.ouvrirNouveau}
      surSelection={(id, choisi) =>
        p.surSelection((s) => {
          const suivante = new Set(s);
          if (choisi) suivante.add(id);
          else suivante.delete(id);
          return suivante;
        })
      }
      surToutSelectionner={(choisi) => p.surSelection(choisi ? new Set(p.affichees.map((f) => f.id)) : new Set())}
      surOuvrir={p.actions.outils.ouvrirFiche}
      surModifier={p.actions.outils.ouvrirModification}
      surActions={p.actions.setActionsLigne}
    />
  );
}

/** The dialogs over the view: row actions, delete confirmation, unsaved changes, quick-create. */
export function DialoguesModule(p: {
  devise: string;
  actions: ActionsModule;
  suppression: ReturnType<typeof useSuppressionModule>;
  formulaire: FormulaireModule;
  surAbandonner(): void;
}) {
  const { actions, suppression, formulaire } = p;
  return (
    <>
      {actions.actionsLigne && (
        <FeuilleActionsLigne
          fiche={actions.actionsLigne}
          actions={actions.proprietes}
          surFermer={() => actions.setActionsLigne(null)}
        />
      )}
      {suppression.demande && (
        <DialogueSuppression
          nom={suppression.demande.nom}
          enCours={suppression.enCours}
          surAnnuler={suppression.annuler}
          surConfirmer={suppression.confirmer}
        />
      )}
      {formulaire.protectionSaisie && (
        <DialogueModifications
          surContinuer={formulaire.fermerProtection}
          surAbandonner={p.surAbandonner}
          surEnregistrer={formulaire.enregistrer}
        />
      )}
      {formulaire.creationRapide && (
        <DialogueCreationRapide
          etat={formulaire.creationRapide}
          devise={p.devise}
          enCours={formulaire.enCours}
          surChangement={formulaire.changerCreationRapide}
          surCreer={formulaire.creerRapide}
          surFermer={formulaire.fermerCreationRapide}
        />
      )}
    </>
  );
}
