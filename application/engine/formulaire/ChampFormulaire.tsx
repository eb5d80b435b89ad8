// One field of the record form: its label (with "?" for the hint), the input its type
// calls for, the hint and the error. The block carries its place in the adaptive grid.
import { useId } from 'react';
import type { CSSProperties, ReactNode } from 'react';
import { estChampTelephone, presentationChamp } from '../champs/libelles';
import { formatMonnaie } from '../champs/nombres';
import { libelleFiche } from '../champs/valeurs';
import { typeChamp } from '../definitions';
import type { Fiche, FieldDefinition } from '../definitions/types';
import { SaisieDate } from '../saisie-date/SaisieDate';
import type { PlaceChamp } from './disposition';
import { SaisieNombre } from './SaisieNombre';
import './formulaire.css';

export interface ProprietesChampFormulaire {
  champ: FieldDefinition;
  valeur: unknown;
  erreur?: string;
  devise: string;
  place: PlaceChamp;
  /** Records of the referenced table, offered as suggestions. */
  suggestions?: readonly Fiche[];
  /** Opens the quick-create dialog of the referenced module (reference fields only). */
  creationRapide?: { titre: string; ouvrir: () => void };
  /** False in the quick-create dialog, whose fields would repeat the form's test ids. */
  identifiable?: boolean;
  surChangement: (cle: string, valeur: unknown) => void;
}

function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

export function ChampFormulaire({
  champ,
  valeur,
  erreur,
  devise,
  place,
  suggestions,
  creationRapide,
  identifiable = true,
  surChangement,
}: ProprietesChampFormulaire) {
  const id = useId();
  const presentation = presentationChamp(champ, devise);
  const type = typeChamp(champ);
  const label = presentation.label + (champ.obligatoire ? ' *' : '');
  const idErreur = `${id}-erreur`;
  const idAide = `${id}-aide`;
  const communs = {
    id,
    'aria-invalid': erreur ? true : undefined,
    'aria-describedby': erreur ? `${idAide} ${idErreur}` : idAide,
    'aria-required': champ.obligatoire ? true : undefined,
  } as const;
  const changer = (v: unknown) => surChangement(champ.cle, v);

  let saisie: ReactNode;
  if (type === 'date') {
    saisie = (
      <SaisieDate
        cle={champ.cle}
        libelle={presentation.label}
        obligatoire={champ.obligatoire}
        valeur={texte(valeur)}
        onChange={changer}
        erreur={erreur}
        id={id}
      />
    );
  } else if (type === 'select' || type === 'statut') {
    saisie = (
      <select {...communs} value={texte(valeur)} onChange={(e) => changer(e.target.value)}>
        <option value="">Sélectionner...</option>
        {(champ.options ?? []).map((o) => (
          <option key={o} value={o}>
            {o}
          </option>
        ))}
        {texte(valeur) !== '' && !(champ.options ?? []).includes(texte(valeur)) && (
          <option value={texte(valeur)}>{texte(valeur)}</option>
        )}
      </select>
    );
  } else if (type === 'textarea') {
    saisie = (
      <textarea
        {...communs}
        rows={3}
        placeholder={presentation.placeholder}
        value={texte(valeur)}
        onChange={(e) => changer(e.target.value)}
      />
    );
  } else if (type === 'calcule') {
    const n = typeof valeur === 'number' ? valeur : Number(valeur);
    saisie = (
      <input
        {...communs}
        type="text"
        readOnly
        tabIndex={-1}
        value={Number.isFinite(n) && texte(valeur) !== '' ? formatMonnaie(n, devise) : texte(valeur)}
      />
    );
  } else if (type === 'entier' || type === 'montant' || type === 'decimal') {
    saisie = (
      <SaisieNombre
        {...communs}
        type={type}
        placeholder={presentation.placeholder}
        valeur={valeur}
        onValeur={changer}
      />
    );
  } else if (type === 'booleen') {
    saisie = (
      <input
        {...communs}
        type="checkbox"
        className="korvex-case"
        checked={valeur === true}
        onChange={(e) => changer(e.target.checked)}
      />
    );
  } else {
    const telephone = estChampTelephone(champ);
    const idListe = `${id}-suggestions`;
    const entree = (
      <input
        {...communs}
        type={telephone ? 'tel' : 'text'}
        inputMode={telephone ? 'tel' : undefined}
        autoComplete="off"
        placeholder={presentation.placeholder}
        list={suggestions ? idListe : undefined}
        value={texte(valeur)}
        onChange={(e) => changer(e.target.value)}
      />
    );
    saisie =
      suggestions || creationRapide ? (
        <span className="korvex-champ-avec-bouton">
          {entree}
          {suggestions && (
            <datalist id={idListe}>
              {suggestions.map((f) => (
                <option key={f.id} value={libelleFiche(f)} />
              ))}
            </datalist>
          )}
          {creationRapide && (
            <button
              type="button"
              className="korvex-bouton-icone"
              title={creationRapide.titre}
              aria-label={creationRapide.titre}
              onClick={creationRapide.ouvrir}
            >
              +
            </button>
          )}
        </span>
      ) : (
        entree
      );
  }

  const style = { '--korvex-ratio': `${place.pourcentage}%` } as CSSProperties;
  return (
    <div
      className={`korvex-champ${champ.court || type === 'date' ? ' court' : ''}`}
      data-testid={identifiable && type !== 'date' ? `champ-${champ.cle}` : undefined}
      data-profil-largeur={place.profil}
      data-ratio-pct={place.pourcentage}
      data-ligne-form={place.ligne}
      data-mob-col={place.colonneMobile}
      style={style}
    >
      <div className="korvex-champ-entete">
        <label htmlFor={id} title={presentation.tooltip}>
          {label}
        </label>
        <span className="korvex-champ-aide-marque" title={presentation.hint} aria-hidden="true">
          ?
        </span>
      </div>
      {saisie}
      <p className="korvex-champ-aide" id={idAide}>
        {presentation.hint}
      </p>
      {erreur && type !== 'date' && (
        <p className="korvex-champ-erreur" id={idErreur} role="alert">
          {erreur}
        </p>
      )}
    </div>
  );
}
