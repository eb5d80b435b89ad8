// The module screen: one screen for every module, driven by its definition. It owns the
// views (list, form, record), the message line and the writer; the loaded records, the list
// criteria, the form, deletion and the record actions each run in their own hook, and the
// form's inner rules live in ../formulaire.
import { useEffect, useMemo, useRef, useState } from 'react';
import { ouvrirMessageWhatsApp } from '../../host/whatsapp';
import type { VueModule } from './contrat';
import { trouverModuleParId } from '../definitions';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { calculerListeAffichee } from '../liste';
import { MESSAGES_ECRIVAIN_LOCAL } from '../messages';
import { ecouterChangements } from '../stockage';
import { ACTIONS_FICHE_MOTEUR, type ContexteAction } from './actions-fiche';
import { BarreMessage } from './BarreMessage';
import { ecrivainDistant, ecrivainLocal } from './ecrivain';
import { useActionsModule } from './useActionsModule';
import { useChargementModule, type Tables } from './useChargementModule';
import { useCriteresModule } from './useCriteresModule';
import { useFormulaireModule } from './useFormulaireModule';
import { useSuppressionModule } from './useSuppressionModule';
import { useRetourModule, useSignauxCoque } from './signaux-coque';
import { destinataireFiche, recapitulatifWhatsApp } from './whatsapp';
import { BarreContextuelleModule, DialoguesModule, VuesModule } from './VuesModule';
import './ecran-module.css';

import type { ProprietesEcranModuleComplet } from './proprietes-ecran';

export type { PartageEcranModule, ProprietesEcranModuleComplet } from './proprietes-ecran';

export { MESSAGES_SUPPRESSION } from '../messages';

const AUCUNE_TABLE: Tables = {};

/**
 * Where the records come from and where writes go: the local store, or on a secondary device
 * (outside training) the snapshot's tables and the remote writer. The writer is chosen once.
 */
function useSourceModule(props: ProprietesEcranModuleComplet) {
  const { envoyerMutation, tablesExternes, modeFormation } = props;
  const [ecrivain] = useState(() =>
    envoyerMutation && !modeFormation
      ? ecrivainDistant(envoyerMutation)
      : ecrivainLocal(props.utilisateur, modeFormation),
  );
  const secondaire = envoyerMutation !== undefined || tablesExternes !== undefined;
  return { ecrivain, secondaire, externes: secondaire && !modeFormation ? (tablesExternes ?? AUCUNE_TABLE) : null };
}

/** The record shown in the detail view was deleted by another device: the screen leaves it. */
function useFicheSupprimeeAilleurs(table: string, idAffiche: string | null, quitter: () => void) {
  const suivi = useRef({ idAffiche, quitter });
  suivi.current = { idAffiche, quitter };
  useEffect(
    () =>
      ecouterChangements((changements) => {
        const { idAffiche: id, quitter: partir } = suivi.current;
        if (id !== null && changements.some((c) => c.table === table && c.id === id && c.supprimee)) partir();
      }),
    [table],
  );
}

export function EcranModule(props: ProprietesEcranModuleComplet) {
  const module = trouverModuleParId(props.moduleId);
  return module ? <EcranModuleDefini {...props} module={module} /> : null;
}

function EcranModuleDefini(props: ProprietesEcranModuleComplet & { module: ModuleDefinition }) {
  const { module, modeFormation } = props;
  const { ecrivain, secondaire, externes } = useSourceModule(props);

  // The screen is mounted anew each time the module is entered: one visit, one object.
  const [visite] = useState(() => ({}));
  const [vue, setVue] = useState<VueModule>('liste');
  const [message, setMessage] = useState('');
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const donnees = useChargementModule(module, modeFormation, externes);
  const liste = useCriteresModule(module, vue === 'liste' && !donnees.chargement);
  // The engine keeps each column's sorted order, so a keystroke only filters.
  const affichees = useMemo(
    () => calculerListeAffichee(module, donnees.fiches, liste.criteres),
    [module, donnees.fiches, liste.criteres],
  );

  const apresEcriture = async () => {
    props.surDonneesChangees();
    await donnees.recharger();
  };
  const quitterPourVue = (suivante: VueModule) => {
    liste.memoriser();
    setVue(suivante);
    window.scrollTo(0, 0);
  };
  function retourListe() {
    setVue('liste');
    formulaire.fermer();
    liste.restaurerScroll();
  }
  const formulaire = useFormulaireModule({
    module,
    modeFormation,
    peutEcrire: props.droits.peutEcrire,
    ecrivain,
    references: donnees.references,
    afficherMessage: setMessage,
    montrerFormulaire: () => quitterPourVue('formulaire'),
    retourListe,
    surEnregistre: async (fiche) => {
      donnees.setFicheOuverte(fiche);
      retourListe();
      await apresEcriture();
    },
    recharger: donnees.recharger,
  });
  const quitterVue = () => {
    if (vue !== 'formulaire' || !formulaire.demanderProtection()) retourListe();
  };

  const suppression = useSuppressionModule(
    module.table,
    props.droits.peutSupprimer,
    ecrivain,
    setMessage,
    async (supprimes) => {
      setSelection((s) => new Set([...s].filter((id) => !supprimes.has(id))));
      const ouverte = donnees.ficheOuverte;
      if (ouverte && supprimes.has(ouverte.id)) {
        donnees.setFicheOuverte(null);
        if (vue === 'fiche') retourListe();
      }
      await apresEcriture();
    },
  );

  const contexteAction: ContexteAction = {
    module,
    droits: props.droits,
    secondaire,
    modeFormation,
    classeEcran: props.classeEcran,
    structure: props.structure,
    visite,
  };
  const actions = useActionsModule(
    props.actions ?? ACTIONS_FICHE_MOTEUR,
    contexteAction,
    {
      ouvrirFiche: (fiche: Fiche) => {
        donnees.setFicheOuverte(fiche);
        quitterPourVue('fiche');
      },
      ouvrirModification: formulaire.ouvrirModification,
      demanderSuppression: (ids, nom) => suppression.demander({ ids, nom }),
      envoyerWhatsApp: async (fiche) => {
        await ouvrirMessageWhatsApp(
          recapitulatifWhatsApp(module, fiche, props.structure.nomOrganisme, props.devise),
          destinataireFiche(module, fiche),
        );
      },
      ouvrirVue: (id, parametres) => props.surOuvrirVue?.(id, parametres),
      afficherMessage: setMessage,
    },
    setMessage,
  );

  useFicheSupprimeeAilleurs(module.table, vue === 'fiche' ? (donnees.ficheOuverte?.id ?? null) : null, () => {
    donnees.setFicheOuverte(null);
    retourListe();
    setMessage(MESSAGES_ECRIVAIN_LOCAL.ficheOuverteSupprimee);
  });
  useSignauxCoque(vue, vue === 'formulaire' && formulaire.modifie, props.surVueChangee, props.surModificationsEnCours);
  // The application's back action: the innermost dialog first, then the view.
  useRetourModule(() => {
    if (formulaire.protectionSaisie) return (formulaire.fermerProtection(), true);
    if (suppression.demande) return (suppression.annuler(), true);
    if (actions.actionsLigne) return (actions.setActionsLigne(null), true);
    if (formulaire.creationRapide) return (formulaire.fermerCreationRapide(), true);
    if (vue !== 'liste') return (quitterVue(), true);
    return false;
  });

  return (
    <div className="korvex-ecran-module" data-testid={`module-${module.id}`}>
      {vue !== 'liste' && (
        <BarreContextuelleModule
          module={module}
          vue={vue}
          edition={Boolean(formulaire.formulaire?.idEdition)}
          surQuitter={quitterVue}
        />
      )}
      <BarreMessage message={message} surFermeture={() => setMessage('')} />
      <VuesModule
        ecran={props}
        module={module}
        vue={vue}
        donnees={donnees}
        liste={liste}
        affichees={affichees}
        selection={selection}
        surSelection={setSelection}
        formulaire={formulaire}
        actions={actions}
        moyensOutils={{
          afficherMessage: setMessage,
          donneesChangees: apresEcriture,
          ecrivain,
          ouvrirVue: actions.outils.ouvrirVue,
        }}
        surQuitter={quitterVue}
      />
      <DialoguesModule
        devise={props.devise}
        actions={actions}
        suppression={suppression}
        formulaire={formulaire}
        surAbandonner={retourListe}
      />
    </div>
  );
}
